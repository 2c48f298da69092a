/*
 * Drives a polarizer chain widget through its buttons, slider and canvas and checks the angles,
 * texts and drag state it reports; the last tests call the model's geometry and picking functions
 * directly, with no widget. A fixture shows a configured widget and finds its controls by object
 * name. For mouse tests it asks the model for the geometry at the canvas's present size, so press
 * positions follow the layout instead of being fixed pixels. Each test builds its own widgets, so
 * no state passes from one test to the next.
 */
#include "ui/widget_kit/canvas.h"
#include "ui/widget_kit/kit_slider.h"
#include "support/shown_widget.h"
#include "ui/widgets/polarizer_chain.h"
#include "ui/widget_kit/widget_kit.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Owns one shown widget for the length of a test. The lookups return raw pointers to its children,
// so they hold only while the fixture lives. Even an empty `params` reaches configure, because the
// map becomes a filled optional in `shown`.
struct Chain {
    explicit Chain(const QVariantMap& params = {}, QSize size = {800, 380})
        : widget(shown<PolarizerChain>(params, size)) {}

    QString formula() const { return widget->findChild<QLabel*>("formula")->text(); }
    QString ket() const { return widget->findChild<QLabel*>("ket")->text(); }
    QPushButton* add() const { return widget->findChild<QPushButton*>("add"); }
    QPushButton* remove() const { return widget->findChild<QPushButton*>("remove"); }
    WidgetKit::Canvas* canvas() const { return widget->findChild<WidgetKit::Canvas*>("canvas"); }
    const std::vector<double>& angles() const { return widget->angles(); }
    // Computed afresh on each call, since it depends on the canvas size and the number of
    // polarizers; a copy taken before an add or remove no longer matches the chain.
    PolarizerChainModel::Geometry geometry() const {
        return PolarizerChainModel::geometry(canvas()->size(), int(angles().size()));
    }
    // A point at `degrees` and `distance` from the centre of polarizer `index` (from 0).
    QPointF near_disc(int index, double degrees, double distance) const {
        // Slot 0 lies before the first polarizer, so polarizer 0 stands at slot 1.
        return geometry().slot(index + 1) + distance * WidgetKit::direction(degrees);
    }

    std::unique_ptr<PolarizerChain> widget;
};

} // namespace

// The light enters at 45° and meets axes at 0°, 45° and 90°, so each turn is 45° and passes half:
// 0.5, 0.25, 0.125. The formula prints each axis minus the one before it, hence 0 - 45 = -45°
// first. The ket shows an amplitude, √0.125 = 0.354. Three polarizers already fill the default
// maximum, so adding is disabled.
TEST(PolarizerChain, DefaultChainHalvesThreeTimes) {
    Chain chain;
    const auto& stages = chain.widget->values().stages;
    ASSERT_EQ(stages.size(), 3u);
    EXPECT_EQ(WidgetKit::fmt_pct(stages[0]), "50.0 %");
    EXPECT_EQ(WidgetKit::fmt_pct(stages[1]), "25.0 %");
    EXPECT_EQ(WidgetKit::fmt_pct(stages[2]), "12.5 %");
    EXPECT_EQ(chain.formula(), "transmission = cos²(-45°) · cos²(45°) · cos²(45°) = 12.5 %");
    EXPECT_EQ(PolarizerChainModel::detector_text(chain.widget->values()), "12.5%") << "the formula's digits";
    EXPECT_TRUE(chain.ket().startsWith("state at D1:  0.354|↕⟩"));
    EXPECT_FALSE(chain.add()->isEnabled());
    EXPECT_TRUE(chain.remove()->isEnabled());
}

// Stage values are cumulative, not per polarizer. From 33° the turns are -23°, 60°, 30° and 75°,
// which leaves about 0.847, 0.212, 0.159 and 0.011 of the light.
TEST(PolarizerChain, StagesFollowMalusForAnyChain) {
    Chain chain({{"polarizers", QVariantList{10, 70, 100, 175}}, {"input_angle", 33}, {"max", 6}});
    double expected = 1.0;
    // The polarization of the arriving light: the input angle at first, then the axis it has just
    // passed.
    double before = 33.0;
    for (std::size_t i = 0; i < 4; ++i) {
        const double a = chain.angles()[i];
        expected *= std::pow(std::cos((a - before) * std::numbers::pi / 180.0), 2);
        before = a;
        EXPECT_NEAR(chain.widget->values().stages[i], expected, 1e-12) << i;
    }
    EXPECT_NEAR(chain.widget->values().final_probability, expected, 1e-12);
}

// An empty list is a valid chain and is not replaced by the default angles. The first polarizer
// added stands at 45°, in line with the input, so nothing is lost and the transmission stays at
// 100 %.
TEST(PolarizerChain, EmptyChainRunsAtFullStrength) {
    Chain chain({{"polarizers", QVariantList{}}});
    EXPECT_TRUE(chain.angles().empty());
    EXPECT_EQ(chain.formula(), "no polarizer: transmission = 100.0 %");
    EXPECT_EQ(PolarizerChainModel::detector_text(chain.widget->values()), "100%");
    EXPECT_FALSE(chain.remove()->isEnabled());
    chain.add()->click();
    EXPECT_EQ(chain.angles(), std::vector<double>{45.0});
    EXPECT_EQ(chain.formula(), "transmission = cos²(0°) = 100.0 %");
}

TEST(PolarizerChain, ParametersAreNormalised) {
    struct Case {
        QVariantMap params;
        std::vector<double> angles;
        double input;
        int max;
    };
    // A maximum below 1 becomes 1, a huge one the cap, and a chain longer than the maximum loses
    // its tail. A `polarizers` value that is not a list gives the default angles, while an
    // unreadable item inside a list counts as 0. The input angle is brought into one half turn
    // (200 becomes 20, -30 becomes 150), and text or NaN gives 45.
    const Case cases[] = {
        {{{"max", 0}}, {0}, 45, 1},
        {{{"max", -4}, {"polarizers", QVariantList{30, 60}}}, {30}, 45, 1},
        {{{"max", 2}}, {0, 45}, 45, 2},
        {{{"polarizers", "0, 45"}}, {0, 45, 90}, 45, 3},
        {{{"polarizers", 12}}, {0, 45, 90}, 45, 3},
        {{{"polarizers", QVariantList{"abc", 400}}}, {0, 400}, 45, 3}, // angles are not wrapped
        {{{"input_angle", 200}}, {0, 45, 90}, 20, 3},
        {{{"input_angle", -30}}, {0, 45, 90}, 150, 3},
        {{{"input_angle", "left"}}, {0, 45, 90}, 45, 3},
        {{{"input_angle", NAN}, {"max", 1e12}}, {0, 45, 90}, 45, PolarizerChainModel::MAX_POLARIZERS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << QVariant(c.params).toString().toStdString()
                                        << c.params.keys().join(",").toStdString());
        Chain chain(c.params);
        EXPECT_EQ(chain.angles(), c.angles);
        EXPECT_EQ(chain.widget->input_angle(), c.input);
        EXPECT_EQ(chain.widget->max(), c.max);
    }
}

// The cap holds even when both the list and the requested maximum exceed it, and the chain then
// counts as full, so adding is disabled.
TEST(PolarizerChain, AHugeChainIsCutToTheCap) {
    QVariantList many;
    for (int i = 0; i < 100000; ++i)
        many << i % 180;
    Chain chain({{"polarizers", many}, {"max", 100000}});
    EXPECT_EQ(chain.angles().size(), std::size_t(PolarizerChainModel::MAX_POLARIZERS));
    EXPECT_FALSE(chain.add()->isEnabled());
}

// A new polarizer is set 45° past the last one, modulo 180: 150 + 45 = 195 becomes 15. With the
// default maximum of 3, the second click fills the chain. Three removals then empty it, which
// disables the remove button.
TEST(PolarizerChain, AddingWrapsAndRemovingEmpties) {
    Chain chain({{"polarizers", QVariantList{150}}});
    chain.add()->click();
    EXPECT_EQ(chain.angles(), (std::vector<double>{150, 15}));
    chain.add()->click();
    EXPECT_FALSE(chain.add()->isEnabled());
    for (int i = 0; i < 3; ++i)
        chain.remove()->click();
    EXPECT_TRUE(chain.angles().empty());
    EXPECT_FALSE(chain.remove()->isEnabled());
}

// Only the first factor depends on the input angle: at 0° it becomes cos²(0°) = 1, and the two 45°
// turns behind it leave 25 %.
TEST(PolarizerChain, InputSliderSetsThePreparation) {
    Chain chain;
    chain.widget->findChild<WidgetKit::Slider*>("input_slider")->setValue(0);
    EXPECT_EQ(chain.formula(), "transmission = cos²(0°) · cos²(45°) · cos²(45°) = 25.0 %");
}

TEST(PolarizerChain, DraggingAHandleTurnsItsAxis) {
    Chain chain;
    const auto g = chain.geometry();
    const QPointF handle = PolarizerChainModel::handle(g, chain.angles(), 1);
    EXPECT_TRUE(pointer::press(chain.canvas(), handle + QPointF(3, 0)));
    EXPECT_EQ(chain.widget->drag_index(), 1);
    pointer::move(chain.canvas(), chain.near_disc(1, 270, 30)); // straight below: axis 90°
    EXPECT_EQ(chain.angles()[1], 90);
    pointer::move(chain.canvas(), chain.near_disc(1, 200, 30)); // below left: the opposite, 20°
    EXPECT_EQ(chain.angles()[1], 20);
    pointer::release(chain.canvas(), chain.near_disc(1, 200, 30));
    EXPECT_EQ(chain.widget->drag_index(), -1);
    pointer::move(chain.canvas(), chain.near_disc(1, 270, 30));
    EXPECT_EQ(chain.angles()[1], 20);
    EXPECT_EQ(chain.formula(), "transmission = cos²(-45°) · cos²(20°) · cos²(70°) = 5.2 %");
}

// A press on a disc turns its axis at once, before any move. Two pixels from the centre the press
// still starts a drag but leaves the angle at 0, not 10, since a direction taken so close to the
// centre would jump with the slightest movement.
TEST(PolarizerChain, PressOnADiscTurnsItButNotAtItsCentre) {
    Chain chain;
    pointer::press(chain.canvas(), chain.near_disc(2, 30, chain.geometry().radius));
    EXPECT_EQ(chain.widget->drag_index(), 2);
    EXPECT_EQ(chain.angles()[2], 30);
    pointer::release(chain.canvas(), {0, 0});
    pointer::press(chain.canvas(), chain.near_disc(0, 10, 2));
    EXPECT_EQ(chain.widget->drag_index(), 0);
    EXPECT_EQ(chain.angles()[0], 0);
}

// The three points are a corner of the canvas, the slot before the first polarizer and the
// detector. None of them may start a drag or change an angle.
TEST(PolarizerChain, PressAwayFromHandlesAndDiscsStartsNoDrag) {
    Chain chain;
    const auto g = chain.geometry();
    for (const QPointF p : {QPointF(5, 5), g.slot(0), QPointF(g.detector.center())}) {
        pointer::press(chain.canvas(), p);
        EXPECT_EQ(chain.widget->drag_index(), -1);
    }
    EXPECT_EQ(chain.angles(), (std::vector<double>{0, 45, 90}));
}

TEST(PolarizerChainModel, HandlePickingOrder) {
    namespace PC = PolarizerChainModel;
    // 400 px wide, two polarizers: radius 18.9, centres 52.5 apart.
    const QSizeF canvas(400, 300);
    // Axes at 0° and 180° turn the two handles towards each other. They are then under 36 px
    // apart, so their midpoint is within the 18 px reach of both and the choice falls to distance,
    // then to order.
    std::vector<double> angles{0, 180};
    const auto g = PC::geometry(canvas, 2);
    const QPointF h1 = PC::handle(g, angles, 0);
    const QPointF h2 = PC::handle(g, angles, 1);
    ASSERT_LT(h2.x() - h1.x(), 36);
    EXPECT_EQ(PC::pick((h1 + h2) / 2.0, canvas, angles), 0); // equally near: the earlier
    EXPECT_EQ(PC::pick((h1 + h2) / 2.0 + QPointF(1, 0), canvas, angles), 1);

    // Where discs overlap (a narrow canvas with many polarizers), away from handles the last wins.
    const QSizeF narrow(300, 300);
    angles = std::vector<double>(12, 90.0);
    const auto n = PC::geometry(narrow, 12);
    ASSERT_LT(n.step, 2 * n.radius);
    // Under the beam, on both discs and farther than 18 px from both handles (pointing up).
    EXPECT_EQ(PC::pick((n.slot(1) + n.slot(2)) / 2.0 + QPointF(0, n.radius + 1), narrow, angles), 1);
    EXPECT_EQ(PC::pick(n.slot(0) + QPointF(0, n.radius + 16), narrow, angles), -1);

    // A handle closer than 18 px beats the disc under the press.
    angles[0] = 0.0;
    // The point is inside the second disc, 1 px from its left edge. The first handle, now at 0°,
    // lies on the beam too, so the horizontal distance is the whole distance between them.
    const QPointF on_second_disc(n.slot(2).x() - n.radius + 1.0, n.beam_y);
    ASSERT_LT(std::hypot(on_second_disc.x() - PC::handle(n, angles, 0).x(), 0.0), 18);
    EXPECT_EQ(PC::pick(on_second_disc, narrow, angles), 0);
}

// Axes at 0° and 180° are the tightest case, as both handles lie on the beam between the two
// discs. The limit of 14 px is two handle radii of 7. A single polarizer has no neighbour, so only
// the step is checked for it.
TEST(PolarizerChainModel, NeighbouringHandlesNeverMeetWhereThereIsRoom) {
    // Turned towards each other, two neighbours keep their handles (7 px) apart, down to the
    // smallest disc the drawing uses.
    for (const QSizeF size : {QSizeF(340, 220), QSizeF(420, 220), QSizeF(600, 300), QSizeF(830, 300)}) {
        for (const int n : {1, 3, 5}) {
            SCOPED_TRACE(testing::Message() << size.width() << " px, " << n << " polarizers");
            const auto g = PolarizerChainModel::geometry(size, n);
            std::vector<double> angles(std::size_t(n), 0.0);
            if (n > 1)
                angles[1] = 180.0; // points back at the first
            const QPointF first = PolarizerChainModel::handle(g, angles, 0);
            if (n > 1) {
                EXPECT_GE(PolarizerChainModel::handle(g, angles, 1).x() - first.x(), 14.0);
            }
            EXPECT_GE(g.step - 2 * g.radius, 14.0); // the discs themselves stay apart too
        }
    }
}

TEST(PolarizerChainModel, GeometryKeepsDiscsWithinTheirRadii) {
    for (const QSizeF size : {QSizeF(200, 60), QSizeF(3000, 2000), QSizeF(800, 380)}) {
        for (const int n : {0, 1, 6, 32}) {
            const auto g = PolarizerChainModel::geometry(size, n);
            // 14 px at the least, unless neighbours would meet: then down to 8 px.
            EXPECT_GE(g.radius, g.step - 18.0 >= 28.0 ? 14.0 : PolarizerChainModel::MIN_RADIUS);
            EXPECT_LE(g.radius, 40);
        }
    }
    // With three polarizers the span from 86 to 696 is split into five steps of 122 px, which puts
    // slot 0 at 208, one step in from the left end.
    const auto g = PolarizerChainModel::geometry({800, 380}, 3);
    EXPECT_DOUBLE_EQ(g.beam_y, 0.46 * 380);
    EXPECT_EQ(g.x1, 696);
    EXPECT_EQ(g.slot(0).x(), 86 + (696 - 86) / 5.0);
}
