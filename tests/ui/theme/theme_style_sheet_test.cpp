/*
 * Checks the look the theme gives to controls by rendering them and sampling pixels. A test adds
 * its control to the themed root, places it by hand or by a layout, and calls shoot, which shows
 * the root and returns the control's part of the picture. Sample points are therefore counted from
 * the control's own top left corner. The parameterised suites carry a state and the colours
 * expected for it, while the slider press and focus tests also need real input or an active
 * window.
 */
#include "render_support.h"
#include "ui/theme/palette.h"
#include "ui/theme/theme_builder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A themed root, painted in BG like the main screen, holding the control under test.
class Themed : public testing::Test {
protected:
    void SetUp() override {
        ThemeBuilder::install(&m_root);
        // The root has to paint its own background, because controls without a fill are expected
        // to show BG through.
        m_root.setAutoFillBackground(true);
        m_root.resize(400, 200);
    }

    // Renders the whole root and cuts the control out, so whatever lies behind a transparent
    // control is in the image too. The cut uses geometry(), which is relative to the parent: the
    // control must be a direct child of m_root.
    QImage shoot(QWidget* control) {
        m_root.show();
        return RenderSupport::render(&m_root).copy(control->geometry());
    }

    // Owns the controls the tests create with new. GoogleTest builds a new fixture for each test,
    // so no control or palette change carries over to the next.
    QWidget m_root;
};

struct ButtonCase {
    const char* variation;
    bool enabled;
    bool checked;
    QColor fill; // invalid: no fill of its own, the root shows through
    QColor text;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ButtonCase. It makes a failing case readable instead of a dump of bytes.
void PrintTo(const ButtonCase& c, std::ostream* out) {
    *out << (*c.variation ? c.variation : "filled") << (c.enabled ? "" : " disabled")
         << (c.checked ? " checked" : "");
}

class ButtonLook : public Themed, public testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonLook, ShowsItsFillAndTextColour) {
    const ButtonCase c = GetParam();
    auto* button = new QPushButton(QStringLiteral("HIM"), &m_root);
    ThemeBuilder::set_variation(button, QString::fromLatin1(c.variation));
    ThemeBuilder::set_text_style(button, 44);
    // Has to come before setChecked, which does nothing on a button that is not checkable.
    button->setCheckable(c.checked);
    button->setChecked(c.checked);
    button->setEnabled(c.enabled);
    button->setGeometry(20, 20, 220, 90);

    // The probe at (110, 6) is half way along the 220 wide button and near its top, above the
    // centred text, so it meets the fill and not a letter.
    const QImage image = shoot(button);
    const QColor fill = c.fill.isValid() ? c.fill : Palette::BG;
    EXPECT_TRUE(RenderSupport::near(image.pixelColor(110, 6), fill))
        << image.pixelColor(110, 6).name().toStdString();
    // Counts pixels instead of probing one place, so the test does not depend on where the font
    // puts its strokes.
    EXPECT_GT(RenderSupport::count_near(image, c.text), 40);
}

// Both kinds of button go through normal, checked and disabled. They differ in the first two
// states, but share BORDER and TEXT_MUTED once disabled.
INSTANTIATE_TEST_SUITE_P(States, ButtonLook,
                         testing::Values(ButtonCase{"", true, false, Palette::PRIMARY, Qt::white},
                                         ButtonCase{"", true, true, Palette::ACCENT_PRESSED, Qt::white},
                                         ButtonCase{"", false, false, Palette::BORDER, Palette::TEXT_MUTED},
                                         ButtonCase{"GhostButton", true, false, QColor(), Palette::TEXT},
                                         ButtonCase{"GhostButton", true, true, Palette::PRIMARY, Qt::white},
                                         ButtonCase{"GhostButton", false, false, Palette::BORDER,
                                                    Palette::TEXT_MUTED}));

TEST_F(Themed, GhostButtonIsFramedInBorderAndDisabledOneIsNot) {
    auto* ghost = new QPushButton(QStringLiteral("Ghost"), &m_root);
    ThemeBuilder::set_variation(ghost, QStringLiteral("GhostButton"));
    ghost->setGeometry(20, 20, 200, 60);
    EXPECT_TRUE(RenderSupport::near(shoot(ghost).pixelColor(100, 0), Palette::BORDER));
    // Disabled, the edge row and the row beneath it must both be BORDER, which is also the fill of
    // a disabled ghost button, so no frame stands out from it.
    ghost->setEnabled(false);
    EXPECT_TRUE(RenderSupport::near(shoot(ghost).pixelColor(100, 0), Palette::BORDER));
    EXPECT_TRUE(RenderSupport::near(shoot(ghost).pixelColor(100, 1), Palette::BORDER));
}

struct SliderCase {
    bool enabled;
    int value;
    int x; // where to look, from the slider's left edge
    QColor color;
};

void PrintTo(const SliderCase& c, std::ostream* out) {
    *out << (c.enabled ? "" : "disabled, ") << "value " << c.value << " at x " << c.x;
}

class SliderLook : public Themed, public testing::WithParamInterface<SliderCase> {};

TEST_P(SliderLook, DrawsTrackFillAndGrabberDisc) {
    const SliderCase c = GetParam();
    auto* slider = new QSlider(Qt::Horizontal, &m_root);
    slider->setRange(0, 100);
    slider->setValue(c.value);
    slider->setEnabled(c.enabled);
    slider->setGeometry(20, 20, 300, 28);
    const QImage image = shoot(slider);
    // Half the height, row 14 of 28, is where the track and the grabber are both expected.
    const QColor seen = image.pixelColor(c.x, image.height() / 2);
    EXPECT_TRUE(RenderSupport::near(seen, c.color, 3)) << c.x << ": " << seen.name().toStdString();
}

// At value 0 the grabber sits at the left end: x = 10 meets the disc and x = 200 the empty track.
// At value 100 it sits at the right end of the 300 wide slider, so x = 150 meets the filled part
// and x = 290 the disc.
INSTANTIATE_TEST_SUITE_P(Parts, SliderLook,
                         testing::Values(SliderCase{true, 0, 10, Palette::PINK},
                                         SliderCase{false, 0, 10, Palette::TEXT_MUTED},
                                         SliderCase{true, 0, 200, Palette::BORDER},
                                         SliderCase{true, 100, 150, Palette::ACCENT},
                                         SliderCase{true, 100, 290, Palette::PINK}));

// A press on the track puts the grabber there at once: a reader aims at a value, not a page step.
TEST_F(Themed, SliderJumpsToAPressOnItsTrack) {
    auto* slider = new QSlider(Qt::Horizontal, &m_root);
    slider->setRange(0, 100);
    slider->setGeometry(20, 20, 300, 28);
    m_root.show();
    // The presses go up and down the track. The first, at x = 240, must give about 80, where a
    // default page step from 0 would give 10.
    for (const double at : {0.8, 0.25, 0.5}) {
        QTest::mouseClick(slider, Qt::LeftButton, {},
                          QPoint(int(at * slider->width()), slider->height() / 2));
        // The tolerance allows for the grabber's own width, which makes its travel shorter than
        // the slider.
        EXPECT_NEAR(slider->value(), 100 * at, 4) << at;
    }
}

struct FocusCase {
    // Also the suffix of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    // Creates the control as a child of the widget passed in, which then owns it.
    std::function<QWidget*(QWidget*)> make;
};

void PrintTo(const FocusCase& c, std::ostream* out) { *out << c.name; }

class FocusRing : public Themed, public testing::WithParamInterface<FocusCase> {};

// Whoever works from the keyboard must see where the focus is: every control that takes it shows
// a ring in ACCENT_SOFT along its edge, and only while it has it.
TEST_P(FocusRing, ShowsOnlyWhileTheControlHasTheKeyboardFocus) {
    QWidget* control = GetParam().make(&m_root);
    control->setGeometry(20, 20, 240, 60);
    // A second control to hold the focus, so that the first picture shows the control under test
    // without it.
    auto* elsewhere = new QPushButton(QStringLiteral("elsewhere"), &m_root);
    elsewhere->setGeometry(20, 120, 120, 40);
    m_root.show();
    // Keyboard focus exists only in the active window: without the activation and the wait,
    // hasFocus() below could be false.
    QApplication::setActiveWindow(&m_root);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_root));
    // Renders again on every call, so it reports the middle of the top row under the focus of that
    // moment.
    const auto edge = [&] { return shoot(control).pixelColor(control->width() / 2, 0); };

    elsewhere->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(RenderSupport::near(edge(), Palette::ACCENT_SOFT, 6)) << edge().name().toStdString();
    control->setFocus(Qt::TabFocusReason);
    // Stops here if the control did not take the focus, as a wrong colour would then say nothing
    // about the ring.
    ASSERT_TRUE(control->hasFocus());
    EXPECT_TRUE(RenderSupport::near(edge(), Palette::ACCENT_SOFT, 6)) << edge().name().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Controls, FocusRing,
    testing::Values(
        FocusCase{"button", [](QWidget* p) { return new QPushButton(QStringLiteral("Next"), p); }},
        FocusCase{"ghost_button",
                  [](QWidget* p) {
                      auto* b = new QPushButton(QStringLiteral("Back"), p);
                      ThemeBuilder::set_variation(b, QStringLiteral("GhostButton"));
                      return b;
                  }},
        FocusCase{"check_box", [](QWidget* p) { return new QCheckBox(QStringLiteral("Tick"), p); }},
        FocusCase{"drop_down",
                  [](QWidget* p) {
                      auto* box = new QComboBox(p);
                      box->addItems({QStringLiteral("Low"), QStringLiteral("High")});
                      return box;
                  }},
        FocusCase{"slider",
                  [](QWidget* p) {
                      auto* s = new QSlider(Qt::Horizontal, p);
                      s->setRange(0, 10);
                      return s;
                  }},
        FocusCase{"card",
                  [](QWidget* p) {
                      auto* card = new QFrame(p);
                      ThemeBuilder::set_variation(card, QStringLiteral("Card"));
                      // A QFrame takes no focus by default. StrongFocus accepts it both by Tab and
                      // by click.
                      card->setFocusPolicy(Qt::StrongFocus);
                      return card;
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Themed, ScrollAreaHasNoBackground) {
    QPalette backdrop = m_root.palette();
    // The root fills itself from the Window role, so this turns the backdrop into a colour other
    // than BG. A scroll area painting BG over it would show at the sampled middle.
    backdrop.setColor(QPalette::Window, Palette::SUCCESS);
    m_root.setPalette(backdrop);
    auto* scroll = new QScrollArea(&m_root);
    scroll->setWidget(new QWidget);
    scroll->setWidgetResizable(true);
    scroll->setGeometry(20, 20, 200, 120);
    EXPECT_TRUE(RenderSupport::near(shoot(scroll).pixelColor(100, 60), Palette::SUCCESS));
}

TEST_F(Themed, SeparatorIsAOneUnitBorderLine) {
    auto* column = new QVBoxLayout(&m_root);
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    column->addWidget(line);
    // The stretch takes the spare height, so the line keeps the height it asks for.
    column->addStretch(1);
    m_root.show();
    // Lays the column out at once, so that the height read next is the final one.
    column->activate();
    EXPECT_EQ(line->height(), 1);
    EXPECT_TRUE(RenderSupport::near(shoot(line).pixelColor(100, 0), Palette::BORDER));
}

TEST_F(Themed, ProgressBarFillsWithAccentOverBorder) {
    auto* bar = new QProgressBar(&m_root);
    // Keeps the percentage text away from the sampled pixels.
    bar->setTextVisible(false);
    bar->setValue(25);
    bar->setGeometry(20, 20, 200, 12);
    const QImage image = shoot(bar);
    // At 25 of 100 the filled part of the 200 wide bar ends near x = 50: x = 20 lies inside it and
    // x = 150 beyond.
    EXPECT_TRUE(RenderSupport::near(image.pixelColor(20, 6), Palette::ACCENT));
    EXPECT_TRUE(RenderSupport::near(image.pixelColor(150, 6), Palette::BORDER));
}

TEST_F(Themed, LineEditIsFramedOnTheWindowBackground) {
    auto* edit = new QLineEdit(&m_root);
    edit->setGeometry(20, 20, 200, 40);
    const QImage image = shoot(edit);
    // Row 0 is the frame. Row 20 is the middle of the empty field, and x = 100 is well away from
    // the cursor at the left.
    EXPECT_TRUE(RenderSupport::near(image.pixelColor(100, 0), Palette::BORDER));
    EXPECT_TRUE(RenderSupport::near(image.pixelColor(100, 20), Palette::BG));
}

} // namespace
