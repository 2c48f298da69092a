/*
 * Checks the widget kit from its plain functions up to live controls. Formatting, list conversion,
 * state lookup and pointer geometry are compared with tables of expected values. Drawing helpers
 * paint onto a transparent image whose pixels are then counted. The canvas, the dial and the
 * slider receive pointer events or direct calls, and their callbacks append to a local list, so
 * the tests see the order and number of announcements as well as the final value. Controls made by
 * the kit's maker functions are put into a panel that already has a layout, which they join.
 */
#include "engine/orvane_system.h"
#include "ui/widget_kit/canvas.h"
#include "ui/widget_kit/dial.h"
#include "ui/widget_kit/kit_controls.h"
#include "ui/widget_kit/kit_drawing.h"
#include "ui/widget_kit/kit_slider.h"
#include "ui/widget_kit/widget_kit.h"
#include "support/shown_widget.h"

#include "ui/theme/palette.h"
#include "ui/theme/theme_builder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTouchEvent>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

#include <cmath>

using namespace WidgetKit;

TEST(WidgetKitFormat, NumbersAsTheReadoutsWriteThem) {
    struct Case {
        QString got, want;
    };
    // Halves round away from zero (2.5 gives 3, -0.5 gives -1), and a result that rounds to zero
    // loses its minus sign, as with -0.4 and -1e-17. The input 0.18749999999999997 is 0.1875 with
    // a trace of floating-point noise; both must read 18.8 %, so a plain rounding of the noisy
    // value to 18.7 would fail here.
    const Case cases[] = {
        {fmt_deg(44.6), "45°"},
        {fmt_deg(-30.2), "-30°"},
        {fmt_deg(0.5), "1°"},
        {fmt_deg(-0.5), "-1°"},
        {fmt_deg(2.5), "3°"},
        {fmt_deg(-0.4), "0°"},
        {fmt_amp(0.70711), "0.707"},
        {fmt_amp(-0.5), "-0.500"},
        {fmt_amp(-1e-17), "0.000"},
        {fmt_pct(0.5), "50.0 %"},
        {fmt_pct(1.0), "100.0 %"},
        {fmt_pct(0.125), "12.5 %"},
        {fmt_pct(0.18749999999999997), "18.8 %"},
        {fmt_pct(0.1875), "18.8 %"},
        {fmt_amp(-0.0005), "-0.001"},
        {fmt_amp(0.0004999), "0.000"},
        {fmt_num(3.14159), "3.14"},
        {fmt_num(2.5, 0), "3"},
        {fmt_num(1.0, 3), "1.000"},
        {ket("A"), "|A⟩"},
        {ket("↔"), "|↔⟩"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want);
    EXPECT_EQ(hv(), (std::vector<std::string>{"↔", "↕"}));
    // Equal addresses mean that hv() hands out one shared list by reference, not a fresh copy per
    // call.
    EXPECT_EQ(&hv(), &hv());
}

TEST(WidgetKitArrays, ListsOrTheFallback) {
    const QStringList fallback{"A", "B"};
    // An invalid variant, an empty list and a bare string all count as no list, so the fallback
    // comes back whole. "AB" is not split into letters.
    EXPECT_EQ(to_strings(QVariant(), fallback), fallback);
    EXPECT_EQ(to_strings(QVariantList{}, fallback), fallback);
    EXPECT_EQ(to_strings(QString("AB"), fallback), fallback);
    EXPECT_EQ(to_strings(QStringList{"x"}, fallback), QStringList{"x"});
    // Mixed items are turned into text one by one: the number 2 becomes "2" and the boolean
    // becomes "true".
    EXPECT_EQ(to_strings(QVariantList{"H", 2, true}, fallback), (QStringList{"H", "2", "true"}));

    const std::vector<double> floats{1.0, 2.0};
    EXPECT_EQ(to_floats(QVariantList{}, floats), floats);
    EXPECT_EQ(to_floats(QVariant(45), floats), floats);
    // Once the list has items, the fallback is out of play: an item without a finite number
    // becomes 0 in its own place. Seven items in, seven numbers out, so positions still match
    // those of the input.
    EXPECT_EQ(to_floats(QVariantList{10, 2.5, "7", "abc", NAN, INFINITY, QVariantList{}}, floats),
              (std::vector<double>{10, 2.5, 7, 0, 0, 0, 0}));
}

TEST(WidgetKitEngine, AmplitudeOfAStateEntryOrZero) {
    OrvaneSystem sys;
    sys.add_property("pol", hv());
    // At 60° the amplitudes are cos 60° = 0.5 along ↔ and sin 60° = √3/2 ≈ 0.866 along ↕, both
    // real.
    sys.set_linear_polarization("pol", hv(), 60.0);
    const QPointF h = amplitude_of(sys, {"↔"});
    const QPointF v = amplitude_of(sys, {"↕"});
    EXPECT_NEAR(h.x(), 0.5, 1e-12);
    EXPECT_NEAR(v.x(), std::sqrt(3.0) / 2.0, 1e-12);
    // A label that the state does not hold, or a key of two labels for a system with one property,
    // gives zero instead of an error.
    EXPECT_EQ(amplitude_of(sys, {"lost@P1"}), QPointF(0, 0));
    EXPECT_EQ(amplitude_of(sys, {"↔", "↕"}), QPointF(0, 0));
}

TEST(WidgetKitGeometry, AngleFromThePointer) {
    const QPointF pivot(100, 100);
    struct Case {
        QPointF pointer;
        double range;
        std::optional<double> want;
    };
    // Puts the pointer r pixels from the pivot in the given direction; 50 px is well outside the
    // dead radius of 2 that the calls below pass.
    const auto at = [&](double degrees, double r = 50.0) { return pivot + r * direction(degrees); };
    const Case cases[] = {
        {at(0), 180, 0.0},
        {at(90), 180, 90.0},
        {at(270), 180, 90.0},
        {at(200), 180, 20.0},
        {at(179.6), 180, 0.0},
        {at(44.6), 180, 45.0},
        {at(270), 360, 270.0},
        {at(359.6), 360, 0.0},
        {at(30, 1.9), 180, std::nullopt}, // inside the dead radius
    };
    // Rounding to whole degrees comes before wrapping: 179.6° becomes 180 and then 0, where the
    // other order would return 180, a value outside the range. Whole degrees also allow the exact
    // comparison.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pointer.x() << "," << c.pointer.y() << " range " << c.range);
        EXPECT_EQ(angle_from_pointer(c.pointer, pivot, 2.0, c.range), c.want);
    }
    EXPECT_EQ(wrap(-30, 180), 150);
    EXPECT_EQ(wrap(200, 180), 20);
    // NaN becomes 0, so a bad number cannot travel on as an angle.
    EXPECT_EQ(wrap(NAN, 180), 0);
}

namespace {

// A transparent image with one drawing on it.
template <class F>
QImage drawn(F&& draw, QSize size = {60, 40}) {
    // The transparent start makes a pixel's alpha tell how much of it the drawing covered.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter c(&image);
    draw(c);
    return image;
}

// Counts the pixels in column x that are more than half opaque, so faint antialiased edges do not
// add to the measured thickness.
int painted_rows(const QImage& image, int x) {
    int rows = 0;
    for (int y = 0; y < image.height(); ++y)
        rows += qAlpha(image.pixel(x, y)) > 128;
    return rows;
}

} // namespace

TEST(WidgetKitDrawing, ShortArrowIsAllHeadAndATinyOneNothing) {
    // 8 px long with a 12 px head: a head 8 long and 6.7 wide at its base, no 3 px shaft.
    const QImage short_arrow = drawn([](QPainter& c) { arrow(c, {10, 20}, {18, 20}, Qt::white); });
    // Column 10 is the base of the head, its widest part; column 20 lies beyond the tip at x = 18
    // and must stay empty.
    EXPECT_GE(painted_rows(short_arrow, 10), 5);
    EXPECT_EQ(painted_rows(short_arrow, 20), 0);
    // A long one has its 3 px shaft well before the head.
    const QImage long_arrow = drawn([](QPainter& c) { arrow(c, {5, 20.5}, {55, 20.5}, Qt::white); });
    // With its axis at y = 20.5 the shaft covers y = 19 to 22, which is exactly rows 19, 20 and
    // 21. On a whole y the edges would fall in mid-pixel and the count would be less certain.
    EXPECT_EQ(painted_rows(long_arrow, 20), 3);
    // The 12 px head begins at x = 55 - 12 = 43, so column 44 cuts it just past its base.
    EXPECT_GE(painted_rows(long_arrow, 44), 8);
    // An arrow of 0.4 px must leave the image identical to an untouched one.
    const QImage none = drawn([](QPainter& c) { arrow(c, {10, 20}, {10.4, 20}, Qt::white); });
    EXPECT_EQ(none, drawn([](QPainter&) {}));
}

TEST(WidgetKitDrawing, DashesAndGapsOfTheDashLength) {
    const QImage image = drawn([](QPainter& c) { dashed(c, {0, 20}, {60, 20}, Qt::white, 2.0, 6.0); });
    // Dash and gap are 6 px each, so the pattern repeats after 12 px: dashes at 0–6, 12–18 and so
    // on, gaps between them. The samples 2 + 12k fall inside dashes and 9 + 12k in the middle of
    // gaps, clear of the blurred ends.
    for (const int x : {2, 14, 26, 38})
        EXPECT_GT(painted_rows(image, x), 0) << x;
    for (const int x : {9, 21, 33, 45})
        EXPECT_EQ(painted_rows(image, x), 0) << x;
}

TEST(WidgetKitDrawing, ClampedPillSlidesInside) {
    struct Case {
        QPointF pos;
        double W, H;
        QPointF want;
    };
    // Text 40 × 16.
    const Case cases[] = {
        {{300, 50}, 200, 100, {154, 50}}, // beyond the right edge: ends 6 px inside
        {{50, -20}, 200, 100, {50, 18}},  // above the top: baseline at h + 2
        {{50, 500}, 200, 100, {50, 96}},  // below the bottom
        {{-9, 50}, 200, 100, {6, 50}},
        {{80, 50}, 30, 10, {6, 18}}, // too small a control keeps to the left and top margins
    };
    // The largest x is W - 40 - 6, here 200 - 46 = 154, and the lowest baseline is H - 4 = 96. In
    // the 30 × 10 control these limits are -16 and 6, below the minimums 6 and 18, so the minimums
    // have to win.
    for (const Case& c : cases)
        EXPECT_EQ(clamped_pill_position(c.pos, 40, 16, c.W, c.H), c.want);
}

TEST(WidgetKitCanvas, HandsDrawingAndPointerToItsOwner) {
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    std::vector<PointerEvent> seen;
    bool antialiased = false;
    QSize drawn_size;
    auto* canvas = new Canvas(
        [&](Canvas& c, QPainter& p) {
            antialiased = p.testRenderHint(QPainter::Antialiasing);
            drawn_size = c.size();
        },
        [&](Canvas&, const PointerEvent& e) { seen.push_back(e); });
    layout->addWidget(canvas);
    page.resize(300, 200);
    page.show();
    QApplication::processEvents();

    // grab() paints at once, so the values noted by the draw callback are ready for the checks
    // that follow.
    canvas->grab();
    EXPECT_TRUE(antialiased);
    EXPECT_EQ(drawn_size, canvas->size());

    EXPECT_TRUE(pointer::press(canvas, {10, 12}));
    EXPECT_TRUE(pointer::move(canvas, {20, 22}));
    EXPECT_TRUE(pointer::release(canvas, {30, 32}));
    EXPECT_TRUE(pointer::press(canvas, {5, 5}, Qt::RightButton)); // taken, though not primary
    // Stops the test on a wrong count, because the lines below index into the list.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_TRUE(seen[0].primary_press());
    EXPECT_EQ(seen[0].pos, QPointF(10, 12));
    EXPECT_EQ(seen[1].kind, PointerEvent::Kind::Move);
    // The move still reports the primary button, as it comes between press and release.
    EXPECT_TRUE(seen[1].primary);
    EXPECT_TRUE(seen[2].primary_release());
    EXPECT_FALSE(seen[3].primary_press());
}

TEST(WidgetKitCanvas, ATouchActsAsThePrimaryButton) {
    std::vector<PointerEvent> seen;
    Canvas canvas({}, [&](Canvas&, const PointerEvent& e) { seen.push_back(e); });
    canvas.resize(100, 100);
    const QPointingDevice* screen = QPointingDevice::primaryPointingDevice();
    for (const auto& [type, state] : {std::pair{QEvent::TouchBegin, QEventPoint::State::Pressed},
                                      std::pair{QEvent::TouchUpdate, QEventPoint::State::Updated},
                                      std::pair{QEvent::TouchEnd, QEventPoint::State::Released}}) {
        // The point has the same id in all three events, which makes them one finger going down,
        // moving and lifting.
        QEventPoint point(1, state, QPointF(40, 50), QPointF(40, 50));
        QTouchEvent touch(type, screen, Qt::NoModifier, {point});
        QApplication::sendEvent(&canvas, &touch);
    }
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen[0].primary_press());
    EXPECT_EQ(seen[1].kind, PointerEvent::Kind::Move);
    EXPECT_TRUE(seen[2].primary_release());
}

// Gives each dial test its own dial, which is never shown, and records what the changed signal
// announces. The resize matters because the rim positions are computed from the dial's size.
class DialTest : public testing::Test {
protected:
    void SetUp() override {
        dial.resize(Dial::MIN_WIDTH, Dial::MIN_HEIGHT);
        QObject::connect(&dial, &Dial::changed, [this](double a) { announced.push_back(a); });
    }
    QPointF on_rim(double degrees) const {
        // The angle passed here only places the handle; centre and radius do not depend on it, so
        // 0 will do.
        const auto g = Dial::geometry(dial.size(), 0);
        return g.centre + g.radius * direction(degrees);
    }
    Dial dial{"P1"};
    std::vector<double> announced;
};

TEST_F(DialTest, GeometryOfTheDefaultSize) {
    // Widget y grows downwards, so at 90° the handle sits above the centre, at 52 - 30 = 22. In a
    // 20 × 30 widget the radius is still 12, though that is more than half the width.
    const auto g = Dial::geometry({104, 124}, 90);
    EXPECT_EQ(g.radius, 30);
    EXPECT_EQ(g.centre, QPointF(52, 52));
    EXPECT_NEAR(g.handle.y(), 22, 1e-9);
    EXPECT_EQ(Dial::geometry({20, 30}, 0).radius, 12);
}

TEST_F(DialTest, DraggingTheLowerHalfGivesTheUpperHalfsAngles) {
    pointer::press(&dial, on_rim(30));
    EXPECT_TRUE(dial.dragging());
    pointer::move(&dial, on_rim(210));
    pointer::move(&dial, on_rim(300));
    pointer::release(&dial, on_rim(300));
    EXPECT_FALSE(dial.dragging());
    // The press announces 30. The move to 210° folds to 210 - 180 = 30, no change and so no
    // signal, and 300° folds to 120. The release at the same place adds nothing.
    EXPECT_EQ(announced, (std::vector<double>{30, 120}));
    EXPECT_EQ(dial.angle(), 120);
}

TEST_F(DialTest, AnAlmostHalfTurnBecomesZeroAndAFullTurnDialKeepsTheLowerHalf) {
    // Starting from 40 makes the 0 below a result of the press and not the value the dial had
    // anyway.
    dial.set_angle(40);
    pointer::press(&dial, on_rim(179.6));
    EXPECT_EQ(dial.angle(), 0);
    dial.set_full_turn(true);
    // The drag begun by the press above is still on, so a move is enough. With a half-turn range,
    // 250° would have become 70°.
    pointer::move(&dial, on_rim(250));
    EXPECT_EQ(dial.angle(), 250);
}

TEST_F(DialTest, PressOnTheValueTextStartsNoDragAndCodeAnnouncesNothing) {
    pointer::press(&dial, {52, 118});
    EXPECT_FALSE(dial.dragging());
    // Without a drag, a move over the rim changes nothing.
    pointer::move(&dial, on_rim(60));
    EXPECT_TRUE(announced.empty());
    dial.set_angle(75);
    EXPECT_EQ(dial.angle(), 75);
    EXPECT_TRUE(announced.empty());
    // Unlike the canvas, which takes a right press, the dial leaves it unaccepted.
    EXPECT_FALSE(pointer::press(&dial, on_rim(60), Qt::RightButton)); // passed on
    EXPECT_TRUE(announced.empty());
}

TEST(WidgetKitControls, SliderShowsItsValueAndFeedsLikeTheUser) {
    QWidget panel;
    new QVBoxLayout(&panel);
    Slider* s = slider(&panel, "distance s", 0.0, 3.0, 0.01, 0.25,
                       [](double v) { return QString::asprintf("%.2f λ", v); });
    EXPECT_EQ(panel.layout()->count(), 1);
    EXPECT_EQ(s->caption()->text(), "distance s");
    EXPECT_EQ(s->value_label()->text(), "0.25 λ");
    EXPECT_DOUBLE_EQ(s->value(), 0.25);

    std::vector<double> heard;
    QObject::connect(s, &Slider::value_changed, [&](double v) { heard.push_back(v); });
    // The slider counts in whole steps from its minimum, so position 95 with a step of 0.01 means
    // 0.95.
    s->setValue(95); // as the user's drag does
    EXPECT_DOUBLE_EQ(heard.back(), 0.95);
    EXPECT_EQ(s->value_label()->text(), "0.95 λ");
    // feed() announces even an equal value, so a listener can rely on hearing from it.
    s->feed(0.95); // unchanged, still announced
    s->feed(7.0);  // clamped to the range
    EXPECT_EQ(heard, (std::vector<double>{0.95, 0.95, 3.0}));
    s->set_value_silently(1.5);
    // The new range still contains 1.5, so the value stays, and neither this call nor the silent
    // one adds to the three values heard.
    s->set_range(0.0, 2.0, 0.01);
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_DOUBLE_EQ(s->value(), 1.5);
}

TEST(WidgetKitControls, SliderValueTextShowsAValueBeyondItsRange) {
    QWidget panel;
    new QVBoxLayout(&panel);
    Slider* s = slider(&panel, "angle", 0.0, 360.0, 1.0, 400.0, fmt_deg);
    // The text is made from the value as given, while the slider itself stops at its maximum of
    // 360.
    EXPECT_EQ(s->value_label()->text(), "400°");
    EXPECT_EQ(s->value(), 360.0);
}

TEST(WidgetKitControls, MakersAppendThemedPlainControls) {
    QWidget panel;
    new QVBoxLayout(&panel);
    QLabel* h = heading(&panel, "Malus's law");
    EXPECT_EQ(h->text(), "MALUS'S LAW");
    EXPECT_EQ(h->property("variation").toString(), "Kicker");
    QLabel* r = readout(&panel, "a_1 <b>x</b>");
    // Plain text keeps the underscore and the <b> tags visible as typed.
    EXPECT_EQ(r->textFormat(), Qt::PlainText);
    EXPECT_TRUE(r->wordWrap());
    QLabel* k = ket_label(&panel, "|A⟩");
    EXPECT_EQ(k->property("variation").toString(), "Ket");
    EXPECT_EQ(button(&panel, "Go")->property("variation").toString(), "GhostButton");
    EXPECT_FALSE(button(&panel, "Go", false)->property("variation").isValid());
    // An index outside the list moves to the nearest entry: -1 to the first, 9 to the last.
    EXPECT_EQ(option(&panel, {"a", "b"}, -1)->currentIndex(), 0);
    EXPECT_EQ(option(&panel, {"a", "b"}, 9)->currentIndex(), 1);
    // Heading, readout, ket label, two buttons and two drop-downs: the calls inside the checks add
    // controls too.
    EXPECT_EQ(panel.layout()->count(), 7);
    const std::unique_ptr<QWidget> side(side_panel(236)); // a top-level panel: nobody else deletes it
    EXPECT_EQ(side->minimumWidth(), 236);
}

// The kit's check box has no frame of its own, so the keyboard's focus ring is all that shows
// where the focus is; a slider made by the kit jumps to a press on its track like any other.
TEST(WidgetKitControls, CheckShowsTheFocusRingAndSliderJumpsToAPress) {
    QWidget panel;
    ThemeBuilder::install(&panel);
    new QVBoxLayout(&panel);
    QCheckBox* box = check(&panel, "markers", true);
    Slider* s = slider(&panel, "angle", 0.0, 180.0, 1.0, 0.0, fmt_deg);
    panel.resize(320, 160);
    panel.show();
    QApplication::setActiveWindow(&panel);
    // Keyboard focus takes effect only in an active window, so the focus checks must wait for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    // Looks at the middle pixel of the box's top edge, with a little tolerance per colour channel
    // for blending.
    const auto ring = [&] {
        const QColor edge = box->grab().toImage().pixelColor(box->width() / 2, 0);
        return std::abs(edge.red() - Palette::ACCENT_SOFT.red()) < 8 &&
               std::abs(edge.green() - Palette::ACCENT_SOFT.green()) < 8 &&
               std::abs(edge.blue() - Palette::ACCENT_SOFT.blue()) < 8;
    };
    // Focus goes to the slider first, which gives a view of the check box without focus to compare
    // with.
    s->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(ring());
    box->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(ring());

    // Three quarters of 180 is 135; the margin of 8 allows for the handle's width, which shifts
    // the mapping from pixels to values.
    QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(s->width() * 3 / 4, s->height() / 2));
    EXPECT_NEAR(s->value(), 135.0, 8.0);
}

TEST(WidgetKitControls, DropDownShrinksALongEntryToFitTheField) {
    QWidget root;
    auto* layout = new QVBoxLayout(&root);
    QWidget* panel = side_panel(236);
    layout->addWidget(panel);
    QComboBox* long_entry = option(panel, {"Entangled pair + idler P2 (Exp 5/6) and more"}, 0);
    QComboBox* short_entry = option(panel, {"Unit arrow"}, 0);
    // The entry is fitted to the field's real width, so the window is shown and its events handled
    // before the fonts are read.
    root.show();
    QApplication::processEvents();
    // The long entry must shrink below the usual 15 px but not under 11, and the short one keeps
    // its 15.
    EXPECT_LT(long_entry->font().pixelSize(), 15);
    EXPECT_GE(long_entry->font().pixelSize(), 11);
    EXPECT_EQ(short_entry->font().pixelSize(), 15);
}
