#include "app/app_state.h"
#include "labs/exp2/exp2_lab.h"
#include "labs/exp3/exp3_lab.h"
#include "labs/exp4/exp4_lab.h"
#include "labs/exp5/exp5_lab.h"
#include "labs/exp6/exp6_lab.h"
#include "labs/exp7/exp7_lab.h"
#include "platform/frame_loop.h"
#include "shell/main_screen.h"
#include "support/temp_progress.h"
#include "ui/kit/screen_registry.h"

#include <QCoreApplication>
#include <functional>
#include <gtest/gtest.h>

// Each lab route opens the experiment's own lab, never the chapter fallback.
TEST(LabRoutes, EachExperimentOpensItsOwnLab) {
    const struct {
        const char* chapter;
        std::function<LabBase*(Screen*)> as_lab;
    } cases[] = {
        {"exp2", [](Screen* s) -> LabBase* { return dynamic_cast<Exp2Lab*>(s); }},
        {"exp3", [](Screen* s) -> LabBase* { return dynamic_cast<Exp3Lab*>(s); }},
        {"exp4", [](Screen* s) -> LabBase* { return dynamic_cast<Exp4Lab*>(s); }},
        {"exp5", [](Screen* s) -> LabBase* { return dynamic_cast<Exp5Lab*>(s); }},
        {"exp6", [](Screen* s) -> LabBase* { return dynamic_cast<Exp6Lab*>(s); }},
        {"exp7", [](Screen* s) -> LabBase* { return dynamic_cast<Exp7Lab*>(s); }},
    };
    for (const auto& c : cases) {
        const QString chapter = QLatin1String(c.chapter);
        SCOPED_TRACE(c.chapter);
        TempProgress progress("{}");
        AppState state(progress.path());
        ASSERT_TRUE(ScreenRegistry::has(chapter + QStringLiteral("_lab")));
        testing::internal::CaptureStderr();
        MainScreen main(state, StartupOptions::parse({QStringLiteral("--go=lab:") + chapter}));
        main.resize(1280, 720);
        main.show();
        QCoreApplication::processEvents();
        main.start();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(log.find("No lab scene"), std::string::npos) << log;
        LabBase* lab = c.as_lab(main.current_screen());
        ASSERT_NE(lab, nullptr);
        EXPECT_EQ(lab->chapter_id, chapter);
        FrameLoop::instance().step(0.0);
    }
}
