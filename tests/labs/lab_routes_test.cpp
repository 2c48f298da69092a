// Every chapter of the experiment table, as the router, the lab and the content pipeline see it.
#include "app/app_state.h"
#include "app/content_db.h"
#include "lab/apparatus.h"
#include "lab/slit_lab_base.h"
#include "labs/exp4/exp4_lab.h"
#include "labs/experiment_table.h"
#include "platform/frame_loop.h"
#include "platform/resource_root.h"
#include "shell/main_screen.h"
#include "support/temp_progress.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <set>
#include <string>
#include <gtest/gtest.h>

namespace {

// The screen the router shows for `route`, and what it logged on the way.
struct Shown {
    std::unique_ptr<MainScreen> main;
    std::string log;
};

Shown show(AppState& state, ContentDB& content, const QString& route) {
    Shown shown;
    testing::internal::CaptureStderr();
    shown.main = std::make_unique<MainScreen>(ScreenContext{state, content},
                                              StartupOptions::parse({QStringLiteral("--go=") + route}));
    shown.main->resize(1280, 720);
    shown.main->show();
    QCoreApplication::processEvents();
    shown.main->start();
    shown.log = testing::internal::GetCapturedStderr();
    return shown;
}

using Names = std::set<std::string>;

Names names(const QStringList& list) {
    Names out;
    for (const QString& name : list)
        out.insert(name.toStdString());
    return out;
}

// The files of measured data a lab offers: its data drop-down, or the angle scan of the Bell-pair lab.
Names data_files(const LabBase& lab) {
    QStringList files;
    if (const auto* slit = dynamic_cast<const SlitLabBase*>(&lab))
        for (const OverlayOption& option : slit->overlay_options())
            files << option.file;
    if (dynamic_cast<const Exp4Lab*>(&lab))
        files << Exp4Lab::GRID_FILE;
    return names(files);
}

// What the lab's table holds: its apparatus' models, and the table's own.
Names models(const LabBase& lab) {
    QStringList models{QStringLiteral("optical_table")};
    for (const Apparatus* app : lab.findChildren<Apparatus*>())
        models << app->model;
    return names(models);
}

class LabRoutes : public ::testing::Test {
protected:
    void TearDown() override { FrameLoop::instance().step(0.0); }

    TempProgress m_progress{"{}"};
    AppState m_state{chapter_records(), m_progress.path()};
    ContentDB m_content;
};

} // namespace

// A lab route opens the chapter's own lab, never the chapter fallback, and the lab is the
// chapter's: its id, the models on its table and the data it offers are those of its record.
TEST_F(LabRoutes, EveryLabOfTheTableOpensByItsRouteWithWhatItsRecordNames) {
    for (const ChapterRecord& chapter : chapter_records()) {
        if (chapter.lab.isEmpty())
            continue;
        SCOPED_TRACE(chapter.id.toStdString());
        const Shown shown = show(m_state, m_content, QStringLiteral("lab:") + chapter.id);
        EXPECT_EQ(shown.log.find("No lab scene"), std::string::npos) << shown.log;
        const auto* lab = dynamic_cast<const LabBase*>(shown.main->current_screen());
        ASSERT_NE(lab, nullptr);
        EXPECT_TRUE(lab->started());
        EXPECT_EQ(lab->chapter_id, chapter.id);
        EXPECT_EQ(&lab->context().state, &m_state);
        EXPECT_EQ(models(*lab), names(chapter.models));
        EXPECT_EQ(data_files(*lab), names(chapter.data));
        FrameLoop::instance().step(0.0);
    }
}

// What a record names exists once the project is built: the generated models and data.
TEST(ExperimentTable, TheModelsAndDataOfEveryRecordExist) {
    for (const ChapterRecord& chapter : chapter_records()) {
        SCOPED_TRACE(chapter.id.toStdString());
        for (const QString& model : chapter.models)
            EXPECT_TRUE(
                QFileInfo::exists(ResourceRoot::path(QStringLiteral("assets/models/%1.glb").arg(model))))
                << model.toStdString() << ": build the project to generate it";
        for (const QString& file : chapter.data)
            EXPECT_TRUE(QFileInfo::exists(ResourceRoot::path(file))) << file.toStdString();
        EXPECT_TRUE(
            QFileInfo::exists(ResourceRoot::path(QStringLiteral("content/%1/pages.json").arg(chapter.id))));
    }
}

TEST(ExperimentTable, IdsAreUniqueAndLabsAreNamedOnlyWhereThereIsOne) {
    Names ids;
    for (const ExperimentRecord& record : experiment_table()) {
        EXPECT_TRUE(ids.insert(record.chapter.id.toStdString()).second) << record.chapter.id.toStdString();
        EXPECT_TRUE(record.chapter.lab.isEmpty()); // named by chapter_records(), not by hand
    }
    for (const ChapterRecord& chapter : chapter_records())
        EXPECT_EQ(chapter.lab.isEmpty(), chapter.models.isEmpty()) << chapter.id.toStdString();
}
