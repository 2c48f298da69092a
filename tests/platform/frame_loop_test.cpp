/*
 * These tests step the shared FrameLoop by hand and check what happens inside one frame: the frame
 * signal goes out first, then the deferred calls run, then the released objects go. The loop
 * outlives each test, and the lambdas capture locals by reference, so every test steps until its
 * own calls have run.
 */
#include "platform/frame_loop.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <vector>

TEST(FrameLoopStep, PerFrameWorkThenDeferredThenRelease) {
    FrameLoop& loop = FrameLoop::instance();
    std::vector<std::string> order;
    QObject context;
    auto* replaced = new QObject;
    QObject::connect(replaced, &QObject::destroyed, [&] { order.push_back("released"); });
    const auto connection = QObject::connect(&loop, &FrameLoop::frame, [&](double dt) {
        order.push_back("frame " + std::to_string(dt));
        loop.call_deferred(&context, [&] { order.push_back("deferred"); });
        loop.release_at_frame_end(replaced);
    });
    loop.step(0.5);
    // Without this the loop would call the lambda in a later test's step, after its locals are
    // gone.
    QObject::disconnect(connection);
    EXPECT_EQ(order, (std::vector<std::string>{"frame 0.500000", "deferred", "released"}));
}

TEST(FrameLoopStep, DeferredCallsRunOncePerRequestAndOnlyWhileTheContextLives) {
    FrameLoop& loop = FrameLoop::instance();
    int runs = 0;
    QObject kept;
    auto* gone = new QObject;
    loop.call_deferred(&kept, [&] { ++runs; });
    // The two increments tell failures apart: a repeated call gives 2, a call for the dead context
    // 101.
    loop.call_deferred(gone, [&] { runs += 100; });
    delete gone;
    loop.step(0.016);
    loop.step(0.016);
    EXPECT_EQ(runs, 1);
}

TEST(FrameLoopStep, CallsDeferredDuringTheDeferredRunWaitForTheNextFrame) {
    FrameLoop& loop = FrameLoop::instance();
    QObject context;
    int inner = 0;
    loop.call_deferred(&context, [&] { loop.call_deferred(&context, [&] { ++inner; }); });
    loop.step(0.016);
    EXPECT_EQ(inner, 0);
    loop.step(0.016);
    EXPECT_EQ(inner, 1);
}

TEST(FrameLoopStep, ReleasedObjectAlreadyDeletedIsSkipped) {
    FrameLoop& loop = FrameLoop::instance();
    auto* object = new QObject;
    loop.release_at_frame_end(object);
    delete object;
    QSignalSpy ended(&loop, &FrameLoop::frame_ended);
    loop.step(0.016);
    EXPECT_EQ(ended.count(), 1);
}
