/*
 * Drives AppleEvolution through its child buttons and slider and checks the readouts and time()
 * that follow. Playback moves when a test steps FrameLoop::instance(), so the tests choose the
 * length of every frame and need no real clock. Time runs from 0 to 1 at 0.25 per unit of dt, and
 * Play, Pause, the slider, the snapshots and configure() all act on that one value. The loop
 * outlives each widget, which is why stopping and destruction have tests of their own.
 */
#include "ui/widgets/apple_evolution.h"

#include "platform/frame_loop.h"
#include "support/shown_widget.h"
#include "ui/widget_kit/kit_slider.h"
#include "ui/kit/widget_registry.h"

#include <QPushButton>

using namespace shown_widget;

namespace {
QPushButton* play(const QWidget& w) { return child<QPushButton>(w, "play"); }
WidgetKit::Slider* time_slider(const QWidget& w) { return child<WidgetKit::Slider>(w, "t"); }
// Steps the shared loop n times by dt. At the playback rate, 60 steps of 1/60 move the time by
// 0.25.
void frames(int n, double dt) {
    for (int i = 0; i < n; ++i)
        FrameLoop::instance().step(dt);
}
} // namespace

TEST(AppleEvolution, RegisteredWithDefaults) {
    std::unique_ptr<QWidget> created(WidgetRegistry::create("apple_evolution"));
    ASSERT_TRUE(dynamic_cast<AppleEvolution*>(created.get()));
    const auto w = show<AppleEvolution>({});
    EXPECT_EQ(text(*w, "state"), "|Ψ_0⟩ = 0.816|red⟩ + 0.577|eaten⟩");
    EXPECT_EQ(text(*w, "angle"), "θ = t · 90° = 0.0°   amplitudes  √⅔·cos θ,  √⅔·sin θ,  1/√3");
    EXPECT_EQ(play(*w)->text(), "▶ Play");
    // Passes when the property is unset or holds another value; a value of "GhostButton" is what
    // fails it.
    EXPECT_FALSE(play(*w)->property("variation").isValid() &&
                 play(*w)->property("variation").toString() == "GhostButton");
    EXPECT_EQ(child<QPushButton>(*w, "snapshot_1")->text(), "0.25");
}

TEST(AppleEvolution, PlaybackRunsOnTheFrameLoopAndStopsAtOne) {
    const auto w = show<AppleEvolution>({});
    frames(30, 1.0 / 60);
    EXPECT_DOUBLE_EQ(w->time(), 0.0) << "no per-frame work while stopped";

    play(*w)->click();
    EXPECT_TRUE(w->playing());
    EXPECT_EQ(play(*w)->text(), "❚❚ Pause");
    // One such frame moves the time by about 0.004, less than half a slider step of 0.01. If the
    // time were read back from the slider, every frame would round to no movement.
    frames(60, 1.0 / 60); // small frames must add up, not round to the slider's step
    EXPECT_NEAR(w->time(), 0.25, 1e-9);
    EXPECT_EQ(time_slider(*w)->value_label()->text(), "0.25");
    EXPECT_TRUE(text(*w, "state").startsWith("|Ψ_0.25⟩ = "));

    // Unclamped, the first of these frames alone would add 2.5. It has to end playback at 1, and
    // the other four must change nothing.
    frames(5, 10.0); // a huge frame still ends at exactly 1
    EXPECT_DOUBLE_EQ(w->time(), 1.0);
    EXPECT_FALSE(w->playing());
    EXPECT_EQ(play(*w)->text(), "▶ Play");
    EXPECT_EQ(text(*w, "state"), "|Ψ_1⟩ = 0.816|rotten⟩ + 0.577|eaten⟩");

    play(*w)->click(); // at the end, Play starts again from 0
    EXPECT_DOUBLE_EQ(w->time(), 0.0);
    EXPECT_TRUE(w->playing());
}

TEST(AppleEvolution, PauseSnapshotsAndTheSliderDuringPlayback) {
    const auto w = show<AppleEvolution>({});
    play(*w)->click();
    frames(1, 1.0);
    play(*w)->click();
    EXPECT_FALSE(w->playing());
    frames(10, 0.1);
    EXPECT_DOUBLE_EQ(w->time(), 0.25) << "paused at the current time";

    play(*w)->click();
    // The slider counts in hundredths, so 60 means 0.6. Moving it does not pause, and the next
    // frame adds 0.4 · 0.25 = 0.1.
    time_slider(*w)->setValue(60); // the reader moves the slider: playback goes on from there
    EXPECT_DOUBLE_EQ(w->time(), 0.6);
    frames(1, 0.4);
    EXPECT_NEAR(w->time(), 0.7, 1e-12);
    EXPECT_TRUE(w->playing());

    // A snapshot both jumps and stops, so the ten frames below must leave 0.75 alone.
    child<QPushButton>(*w, "snapshot_2")->click();
    EXPECT_FALSE(w->playing());
    EXPECT_EQ(play(*w)->text(), "▶ Play");
    EXPECT_DOUBLE_EQ(w->time(), 0.75);
    EXPECT_EQ(time_slider(*w)->value_label()->text(), "0.75");
    frames(10, 0.1);
    EXPECT_DOUBLE_EQ(w->time(), 0.75);
}

TEST(AppleEvolution, RebuildAndDestructionStopPlayback) {
    auto w = show<AppleEvolution>({});
    play(*w)->click();
    w->configure({{"t", 0.5}});
    EXPECT_FALSE(w->playing());
    frames(3, 0.1);
    EXPECT_DOUBLE_EQ(w->time(), 0.5);
    play(*w)->click();
    // The widget is destroyed while playing. If it stayed connected to the loop, the next step
    // would call into a deleted object.
    w.reset();
    frames(3, 0.1); // a frame after the widget is gone reaches nothing
}

TEST(AppleEvolution, StartingTimeIsClamped) {
    struct Case {
        QVariant t;
        double expected;
        const char* probabilities_at; // the readout's angle
    };
    // Numbers outside 0..1 go to the nearer end and text that is no number gives 0. The angle is t
    // · 90°, so 0.5 reads 45.0°.
    const Case cases[] = {
        {1.5, 1.0, "90.0°"}, {-0.2, 0.0, "0.0°"}, {"soon", 0.0, "0.0°"}, {0.5, 0.5, "45.0°"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t.toString().toStdString());
        const auto w = show<AppleEvolution>({{"t", c.t}});
        EXPECT_DOUBLE_EQ(w->time(), c.expected);
        EXPECT_TRUE(text(*w, "angle").contains(c.probabilities_at));
    }
}
