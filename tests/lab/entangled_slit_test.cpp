/*
 * Checks a double-slit experiment on entangled pairs. The signal photon goes through a lens, the
 * slits, one polarizer film per slit and an eraser to the scanning detector D1, while its idler
 * goes to D2, past a wall and a polarizer if the options ask for them. The fixture opens a lab
 * holding just the EntangledSlit part. Tests then switch elements through their "enabled"
 * parameter, step a frame with frames(), and compare the slit result, the channel rates and the
 * controller's probabilities.
 */
#include "lab/entangled_slit.h"
#include "lab/slit_lab_base.h"

#include "lab/pump_line_fixture.h"
#include "lab/lab_base_fixture.h"
#include "lab/optics/detector.h"
#include "lab/optics/polarizer.h"
#include "lab/optics/scanning_detector.h"
#include "lab/optics/slit_mask.h"
#include "lab/optics/wall.h"

#include <gtest/gtest.h>

using namespace lab_test;

namespace {

// For films and polarizers, true means the element is in the beam and filters; for the wall, true
// means it blocks the idler.
const QString ENABLED = QStringLiteral("enabled");

// A slit lab with nothing but the entangled slit part.
class PlainEntangledSlitLab final : public SlitLabBase {
public:
    PlainEntangledSlitLab(const ScreenContext& context, const EntangledSlit::Options& options)
        : SlitLabBase(context, QStringLiteral("exp5")), m_options(options) {}
    // Declared before m_options and therefore constructed first, so it gets only the lab here. The
    // options reach it in build(), when both members exist.
    EntangledSlit rig{*this};

protected:
    void build() override { rig.build(m_options); }

private:
    EntangledSlit::Options m_options;
};

class EntangledSlitTest : public ::testing::Test {
protected:
    // The screen owns the lab and deletes it when another is opened or the fixture ends, so the
    // returned reference must not outlive either.
    PlainEntangledSlitLab& open(const EntangledSlit::Options& options) {
        return m_screen.open(new PlainEntangledSlitLab(m_screen.context(), options));
    }
    void frames() { m_screen.frames(); }
    // Needs a lab that already has a slit result. Tests that compare before and after a change
    // store the returned value as a copy.
    const SlitResult& result(const PlainEntangledSlitLab& lab) const { return *lab.slit_result(); }
    // The counting channels' rates by name.
    double rate(const PlainEntangledSlitLab& lab, const char* name) const {
        for (const AcquisitionChannel& c : lab.acquisition_channels())
            if (c.name == QString::fromUtf8(name))
                return c.rate;
        // A missing channel gives -1, which no test expects, so it cannot pass for a channel that
        // counts nothing.
        return -1.0;
    }
    QStringList labels(const QList<Apparatus*>& path) const {
        QStringList out;
        for (const Apparatus* app : path)
            out << app->label;
        return out;
    }

    LabScreen m_screen;
};

} // namespace

// Places are fractions of the signal arm, 0 at the crystal and 1 at the scanning detector. In the
// table the lens sits 0.14 before the slit, the films about 0.017 behind it, and the eraser
// halfway from slit to detector: for L = 0.43, (0.3845 + 1) / 2 = 0.6922.
TEST_F(EntangledSlitTest, SlitArmPlacementForTheThreeDistances) {
    struct Case {
        double distance, lens, slit, films, eraser;
    };
    const Case cases[] = {{0.43, 0.2445, 0.3845, 0.4016, 0.6922},
                          {0.32, 0.4019, 0.5419, 0.5591, 0.7710},
                          {0.36, 0.3447, 0.4847, 0.5018, 0.7423}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        const EntangledSlit::ArmFractions at = EntangledSlit::arm_fractions(c.distance);
        EXPECT_NEAR(at.lens, c.lens, 1e-4);
        EXPECT_NEAR(at.slit, c.slit, 1e-4);
        EXPECT_NEAR(at.films, c.films, 1e-4);
        EXPECT_NEAR(at.eraser, c.eraser, 1e-4);
        // The slit lies L before the scanning detector at the arm's end.
        EXPECT_NEAR((1.0 - at.slit) * PumpLine::signal_arm_length(), c.distance, 1e-12);
    }

    PlainEntangledSlitLab& lab = open({.idler_polarizer = true, .wall = true, .slit_to_detector_m = 0.32});
    // Paths list the apparatus in the order the light meets them. The checks below and in the wall
    // test index into them, so a new element on an arm shifts those indices.
    EXPECT_EQ(labels(lab.rig.pump().signal_path()), (QStringList{"L4", "SLIT", "PA", "PB", "P1", "D1"}));
    EXPECT_EQ(labels(lab.rig.pump().idler_path()), (QStringList{"L5", "WALL", "P2", "D2"}));
    const EntangledSlit::ArmFractions at = EntangledSlit::arm_fractions(0.32);
    struct Place {
        Apparatus* app;
        double t;
        double side;
    };
    const QPointF end = PumpLine::SIGNAL_END;
    // Dividing by the arm's length makes d a unit vector, so `side` is a true distance along the
    // normal (-d.y, d.x). The two films share one fraction of the arm and stand 0.0045 to either
    // side of it.
    const QPointF d = (end - PumpLine::BBO_POS) / PumpLine::signal_arm_length();
    const Place places[] = {{lab.rig.pump().signal_path()[0], at.lens, 0.0},
                            {lab.mask(), at.slit, 0.0},
                            {lab.rig.pa(), at.films, 0.0045},
                            {lab.rig.pb(), at.films, -0.0045},
                            {lab.rig.p1(), at.eraser, 0.0},
                            {lab.scanner(), 1.0, 0.0}};
    for (const Place& p : places) {
        SCOPED_TRACE(p.app->label.toStdString());
        const QPointF on = on_arm(end, p.t);
        EXPECT_NEAR(p.app->position().x(), on.x() - d.y() * p.side, 1e-6);
        EXPECT_NEAR(p.app->position().z(), on.y() + d.x() * p.side, 1e-6);
    }
    // The wall at 0.45 stands before P2 at 0.62, so nothing from P2 onwards gets light when it is
    // up. A table point's y is the world's z.
    const QPointF wall = on_arm(PumpLine::IDLER_END, 0.45);
    EXPECT_NEAR(lab.rig.wall()->position().x(), wall.x(), 1e-6);
    const QPointF p2 = on_arm(PumpLine::IDLER_END, 0.62);
    EXPECT_NEAR(lab.rig.p2()->position().z(), p2.y(), 1e-6);

    EXPECT_EQ(lab.rig.pa()->display_name, QStringLiteral("Polarizer film on slit A"));
    EXPECT_EQ(lab.rig.pb()->display_name, QStringLiteral("Polarizer film on slit B"));
    EXPECT_DOUBLE_EQ(lab.rig.pa()->param_real(QStringLiteral("angle")), 90.0);
    EXPECT_DOUBLE_EQ(lab.rig.pb()->param_real(QStringLiteral("angle")), 0.0);
    EXPECT_EQ(lab.rig.pa()->model, QStringLiteral("polarizer_film"));
    EXPECT_EQ(lab.rig.p1()->display_name, QStringLiteral("Eraser polarizer on the signal"));
    EXPECT_EQ(lab.rig.p2()->display_name, QStringLiteral("Idler polarizer (basis choice)"));
    EXPECT_DOUBLE_EQ(lab.rig.p2()->param_real(QStringLiteral("angle")), 45.0);
    // D2 needs the idler's path alive as well as its polarization. That is how the wall can
    // silence it without touching the polarization.
    EXPECT_EQ(lab.rig.d2()->extra_alive, (std::vector<std::string>{"idler_path"}));
    EXPECT_TRUE(lab.rig.d2()->description.contains(QStringLiteral("(10 ns window)")));
    EXPECT_DOUBLE_EQ(lab.scanner()->param_real(QStringLiteral("range")), 2.0);
    EXPECT_DOUBLE_EQ(lab.scanner()->param_real(QStringLiteral("distance")), 0.32);
    EXPECT_DOUBLE_EQ(lab.results_width, 1000.0);
}

// The pattern is computed for the 810 nm signal, while the optical context starts with the 405 nm
// pump ahead of the crystal.
TEST_F(EntangledSlitTest, ThePatternIsThePairsWhileTheBeamsStartViolet) {
    PlainEntangledSlitLab& lab = open({});
    EXPECT_EQ(lab.rig.pump().idler_path().size(), 2); // L5 and D2 only
    EXPECT_EQ(lab.rig.p2(), nullptr);
    EXPECT_EQ(lab.rig.wall(), nullptr);
    EXPECT_DOUBLE_EQ(lab.wavelength_nm, 810.0);
    EXPECT_DOUBLE_EQ(lab.controller()->ctx.wavelength, 405.0);
    // Singles only ask for a living signal photon. Coincidences also need a living idler whose
    // path ends at D2.
    EXPECT_EQ(lab.post_select.alive, (std::vector<std::string>{"pol1"}));
    EXPECT_EQ(lab.coincidence_pred.alive, (std::vector<std::string>{"pol1", "pol2"}));
    EXPECT_EQ(lab.coincidence_pred.is, (std::map<std::string, std::string>{{"idler_path", "D2"}}));
    // Fringes of 810 nm at L = 0.43 m: λL/d = 0.87 mm.
    EXPECT_NEAR(result(lab).geometry.fringe_spacing(), 810e-9 * 0.43 / 400e-6, 1e-12);
    QStringList names;
    for (const AcquisitionChannel& c : lab.acquisition_channels())
        names << c.name;
    EXPECT_EQ(names, (QStringList{"D1", "D1·D2", "D2"}));
}

// With no polarizer or wall on the idler's arm, a signal photon that reaches D1 always has its
// partner at D2. Coincidences then select nothing further, so their curve and scale equal those of
// the singles.
TEST_F(EntangledSlitTest, WithoutAnIdlerPolarizerEveryIdlerCounts) {
    PlainEntangledSlitLab& lab = open({});
    // The films start in the beam; the eraser too. Every alive signal has its idler at D2.
    const SlitResult& r = result(lab);
    ASSERT_TRUE(r.coincidence.has_value());
    EXPECT_NEAR(r.coinc_scale, r.singles_scale, 1e-9 * r.singles_scale);
    EXPECT_EQ(r.coincidence->intensity(), r.profile.intensity());
    EXPECT_NEAR(rate(lab, "D2"), 1500.0, 1e-9);
}

TEST_F(EntangledSlitTest, FilmsMarkOnlyTheirOwnSlit) {
    PlainEntangledSlitLab& lab = open({});
    // The eraser starts in the beam and would undo the films' marking, so it is lifted out first.
    lab.rig.p1()->set_param(ENABLED, false);
    frames();
    // Marked by orthogonal films: no fringes; each film passes half of its slit's light.
    EXPECT_LT(result(lab).profile.visibility(), 0.01);
    // Each slit gives half the light and its film passes half of that: 0.5 × 0.5 + 0.5 × 0.5 =
    // 0.5.
    EXPECT_NEAR(lab.controller()->system()->probability({.alive = {"pol1"}}), 0.5, 1e-12);
    lab.rig.pa()->set_param(ENABLED, false);
    lab.rig.pb()->set_param(ENABLED, false);
    frames();
    // Bare slits: the pair's signal is mixed in polarization, yet both slits carry the same
    // mixture, so the fringes are back, lowered only by the detector slit.
    EXPECT_GT(result(lab).profile.visibility(), 0.7);
    EXPECT_NEAR(lab.controller()->system()->probability({.alive = {"pol1"}}), 1.0, 1e-12);
    // Film B alone: slit A fully open, slit B at half.
    lab.rig.pb()->set_param(ENABLED, true);
    frames();
    // Slit A gives 0.5 × 1 and slit B 0.5 × 0.5, together 0.75.
    EXPECT_NEAR(lab.controller()->system()->probability({.alive = {"pol1"}}), 0.75, 1e-12);
}

TEST_F(EntangledSlitTest, TheWallStopsCoincidencesAndD2ButLeavesTheSinglesAlone) {
    PlainEntangledSlitLab& lab = open({.idler_polarizer = true, .wall = true});
    ASSERT_FALSE(lab.rig.wall()->param_bool(ENABLED));
    // A copy, so that the values from before the wall went up are still there to compare after the
    // change.
    const SlitResult open_result = result(lab);
    ASSERT_GT(rate(lab, "D2"), 0.0);
    ASSERT_GT(open_result.coinc_scale, 0.0);

    lab.rig.wall()->set_param(ENABLED, true);
    frames();
    const SlitResult walled = result(lab);
    EXPECT_EQ(lab.controller()->system()->probability(lab.coincidence_pred), 0.0);
    EXPECT_EQ(walled.coinc_scale, 0.0);
    EXPECT_EQ(rate(lab, "D1·D2"), 0.0);
    EXPECT_EQ(rate(lab, "D2"), 0.0);
    EXPECT_EQ(lab.rig.d2()->last_probability, 0.0);
    // Compared exactly, not within a tolerance: what happens to the idler must not alter the
    // signal's own pattern in any way.
    EXPECT_EQ(walled.profile.intensity(), open_result.profile.intensity());
    EXPECT_EQ(walled.singles_scale, open_result.singles_scale);

    // No idler light behind the wall, though its polarization is untouched; the signal arm
    // stays as bright as it was.
    const QList<Apparatus*>& idler = lab.rig.pump().idler_path();
    EXPECT_EQ(lab.controller()->alive_after_apparatus(idler[0]), 1.0); // L5, before the wall
    for (const Apparatus* app : {idler[1], idler[2], idler[3]}) {
        SCOPED_TRACE(app->label.toStdString());
        EXPECT_EQ(lab.controller()->alive_after_apparatus(app), 0.0);
    }
    // The films pass half of the signal and the eraser half of that, 0.25, whether the wall is up
    // or down.
    EXPECT_NEAR(lab.controller()->alive_after_apparatus(lab.rig.p1()), 0.25, 1e-12);
    lab.rig.wall()->set_param(ENABLED, false);
    frames();
    // The 0.5 is P2's share of the idlers alone. Losses on the signal arm do not count, or the
    // value could not exceed 0.25.
    EXPECT_NEAR(lab.controller()->alive_after_apparatus(lab.rig.p2()), 0.5, 1e-12);
    EXPECT_NEAR(lab.controller()->alive_after_apparatus(lab.rig.p1()), 0.25, 1e-12);
}
