#include "ui/hub/settings_overlay.h"

#include "app/app_state.h"
#include "support/temp_content_root.h"
#include "platform/frame_loop.h"
#include "support/temp_progress.h"
#include "ui/chapter/reader_host.h"
#include "ui/kit/rich_text_label.h"
#include "ui/hub/hub.h"
#include "ui/layout/layout.h"
#include "support/touch_override_guard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class SettingsOverlayTest : public ::testing::Test {
protected:
    ~SettingsOverlayTest() override {
        FrameLoop::instance().step(0.0); // release closed overlays
    }

    SettingsOverlay* open(QSize window = QSize(1600, 900)) {
        m_host = std::make_unique<ReaderHost>(window);
        m_hub = m_host->hold(new Hub);
        return m_hub->open_settings();
    }

    QJsonObject saved_settings() const {
        return QJsonDocument::fromJson(m_file.read()).object().value("settings").toObject();
    }

    TempContentRoot m_root;
    TempProgress m_file;
    AppState m_state{m_file.path()};
    TouchOverrideGuard m_touch;
    std::unique_ptr<ReaderHost> m_host;
    Hub* m_hub = nullptr;
};

} // namespace

TEST_F(SettingsOverlayTest, TickingABoxSavesAtOnceAndShowsOnReopening) {
    const std::pair<const char*, bool Settings::*> boxes[] = {{"reduce_motion", &Settings::reduce_motion},
                                                              {"show_latex", &Settings::show_latex}};
    for (const auto& [key, flag] : boxes) {
        SCOPED_TRACE(key);
        SettingsOverlay* overlay = open();
        auto* box = overlay->findChild<QCheckBox*>(key);
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->isChecked());
        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_EQ(saved_settings().value(key), QJsonValue(true));
        EXPECT_TRUE(m_state.settings.*flag);
        EXPECT_TRUE(open()->findChild<QCheckBox*>(key)->isChecked());
        QTest::mouseClick(open()->findChild<QCheckBox*>(key), Qt::LeftButton);
        EXPECT_EQ(saved_settings().value(key), QJsonValue(false));
        EXPECT_FALSE(m_state.settings.*flag);
    }
    EXPECT_EQ(open()->findChild<QCheckBox*>("reduce_motion")->text(),
              QStringLiteral("Reduce motion (no camera smoothing, no photon animation)"));
}

TEST_F(SettingsOverlayTest, QualityItemsSelectionAndChoice) {
    SettingsOverlay* overlay = open();
    auto* quality = overlay->findChild<QComboBox*>("Quality");
    ASSERT_EQ(quality->count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(quality->itemText(i), SettingsOverlay::quality_items(false).at(i));
    EXPECT_EQ(quality->currentIndex(), 1); // a desktop's first run: medium
    EXPECT_FALSE(saved_settings().contains("quality"));
    quality->setCurrentIndex(2);
    Q_EMIT quality->activated(2);
    EXPECT_EQ(m_state.settings.quality, 2);
    EXPECT_EQ(saved_settings().value("quality"), QJsonValue(2));

    m_state.settings.quality = Settings::LOW_QUALITY; // as the start-up sets it on a touch device
    auto* compact = open(QSize(800, 900))->findChild<QComboBox*>("Quality");
    EXPECT_EQ(compact->currentIndex(), 0);
    EXPECT_EQ(compact->itemText(0), QStringLiteral("Low — phones, integrated graphics"));
    EXPECT_EQ(SettingsOverlay::quality_items(false).at(0),
              QStringLiteral("Low — integrated graphics: no shadows or glow, 75 % render scale"));
    EXPECT_EQ(SettingsOverlay::quality_items(true).at(2), QStringLiteral("High — 4× MSAA"));
}

TEST_F(SettingsOverlayTest, PanelFitsSmallWindows) {
    SettingsOverlay* overlay = open(QSize(500, 400));
    EXPECT_GE(overlay->findChild<QWidget*>("SettingsPanel")->minimumWidth(), 476);
    const QSize scroll = overlay->findChild<QScrollArea*>("SettingsScroll")->minimumSize();
    EXPECT_EQ(scroll, QSize(436, 320));
    const QSize big = open(QSize(1600, 900))->findChild<QScrollArea*>("SettingsScroll")->minimumSize();
    EXPECT_EQ(big, QSize(720, 640));
}

TEST_F(SettingsOverlayTest, TouchTableOnlyInTouchModeKeyTableAlways) {
    for (bool touch : {false, true}) {
        SCOPED_TRACE(touch);
        m_touch.set(touch);
        SettingsOverlay* overlay = open();
        EXPECT_EQ(overlay->findChild<QWidget*>("TouchTable") != nullptr, touch);
        QWidget* keys = overlay->findChild<QWidget*>("KeyTable");
        ASSERT_NE(keys, nullptr);
        EXPECT_EQ(keys->findChild<QGridLayout*>()->rowCount(), 8); // the header and seven keys
    }
}

TEST_F(SettingsOverlayTest, AboutCreditsTheCourseWithALink) {
    m_root.write_json("content/course.json", {{"name", "Orlamund"}, {"url", "https://orlamund.example"}});
    const QString about = open()->findChild<RichTextLabel*>("About")->markup();
    EXPECT_TRUE(about.contains(QStringLiteral("[url=https://orlamund.example]Orlamund[/url]")));
    EXPECT_TRUE(about.endsWith(QStringLiteral("Progress is saved in your user folder.")));
}

TEST_F(SettingsOverlayTest, ResetProgressKeepsTheSettingsAndRebuildsTheHub) {
    m_state.mark_page("exp1", 3, 5);
    m_state.go_lab("exp2");
    m_state.settings.reduce_motion = true;
    m_state.settings.quality = Settings::HIGH_QUALITY;
    SettingsOverlay* overlay = open();
    QPointer<SettingsOverlay> watched = overlay;
    QSignalSpy progress(&m_state, &AppState::progress_changed);
    QSignalSpy routes(&m_state, &AppState::route_changed);
    QTest::mouseClick(overlay->findChild<QPushButton*>("ResetProgress"), Qt::LeftButton);
    EXPECT_TRUE(m_state.progress.empty());
    EXPECT_EQ(progress.count(), 1);
    ASSERT_EQ(routes.count(), 1);
    EXPECT_EQ(m_state.current_route, Route::hub());
    const QJsonObject saved = QJsonDocument::fromJson(m_file.read()).object();
    EXPECT_TRUE(saved.value("progress").toObject().isEmpty());
    EXPECT_EQ(saved.value("settings").toObject().value("reduce_motion"), QJsonValue(true));
    EXPECT_EQ(saved.value("settings").toObject().value("quality").toInt(), 2);
    EXPECT_FALSE(overlay->isVisible());
    FrameLoop::instance().step(0.0);
    EXPECT_TRUE(watched.isNull());
}

TEST_F(SettingsOverlayTest, EscTheVeilAndCloseDismissItAndNothingElse) {
    const auto closes = [this](const std::function<void(SettingsOverlay*)>& act) {
        SettingsOverlay* overlay = open();
        QPointer<SettingsOverlay> watched = overlay;
        act(overlay);
        EXPECT_FALSE(overlay->isVisible());
        EXPECT_TRUE(m_hub->isVisible());
        FrameLoop::instance().step(0.0);
        return watched.isNull();
    };
    EXPECT_TRUE(closes(
        [](SettingsOverlay* o) { QTest::mouseClick(o->findChild<QPushButton*>("Close"), Qt::LeftButton); }));
    EXPECT_TRUE(closes([](SettingsOverlay* o) { QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(5, 5)); }));
    EXPECT_TRUE(closes([this](SettingsOverlay*) { m_host->press(Qt::Key_Escape); }));
    EXPECT_TRUE(m_host->reached.empty()); // the main screen never saw the Esc
    // Esc from a focused control inside the sheet closes it too.
    EXPECT_TRUE(closes([](SettingsOverlay* o) {
        auto* quality = o->findChild<QComboBox*>("Quality");
        quality->setFocus();
        QTest::keyClick(quality, Qt::Key_Escape);
    }));
    EXPECT_TRUE(m_host->reached.empty());
    EXPECT_EQ(m_state.current_route, Route::hub());

    SettingsOverlay* overlay = open();
    QTest::mouseClick(overlay->findChild<QWidget*>("SettingsPanel"), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(overlay->isVisible()); // the panel is not the veil
}
