// The numbers that the chapters on the double slit (experiment 2) and the polarized double slit
// (experiment 3) quote, from the engine with the geometry of each chapter's lab and widgets.

#include "content/quoted.h"
#include "engine/orvane_screen.h"
#include "ui/widgets/eraser_model.h"
#include "engine/orvane_pattern_fit.h"
#include "engine/orvane_stats.h"
#include "lab_model/slit_scan.h"

#include <QStringList>

#include <cmath>
#include <optional>

namespace Quoted {
namespace {

// One double-slit set-up, each length in the unit its name ends with. Only screen_of() converts
// them to metres.
struct Bench {
    double lambda_nm;
    double width_um;
    double separation_um;
    double distance_m;
};

// The labs' slit masks, light and effective distances, for the chapters' what-ifs (what the labs
// themselves show is read off the labs in lab_numbers_test.cpp).
const Bench EXP2_LAB{808.0, 200.0, 400.0, 0.5};
const Bench EXP3_LAB{405.0, 200.0, 400.0, 0.7};
// In millimetres, unlike the positions handed to the engine; scan_positions() converts it.
constexpr double SCAN_HALF_RANGE_MM = 3.0;

OrvaneScreen screen_of(const Bench& b) {
    OrvaneScreen s;
    // The labels "A" and "B" must be the ones that slits() gives the path property, since they tie
    // each amplitude to its slit. For experiment 2 the stripe spacing is λL/d = 808 nm × 0.5 m /
    // 400 µm = 1.01 mm.
    s.set_double_slit(b.lambda_nm * 1e-9, b.width_um * 1e-6, b.separation_um * 1e-6, b.distance_m, "A", "B");
    return s;
}

// Takes the bench by value, so the shared constant keeps its own distance.
Bench with_distance(Bench b, double distance_m) {
    b.distance_m = distance_m;
    return b;
}

// The lab's scan: ±3 mm in 481 points.
std::vector<double> scan_positions() { return OrvaneScreen::linspace(SCAN_HALF_RANGE_MM * 1e-3, 481); }

// Photons through the open slits of an unmarked mask; `covered` takes slit A away afterwards, as
// the slit-pattern widget's cover does.
OrvaneProfile unmarked(const Bench& b, const std::vector<std::string>& open, const std::vector<double>& ys,
                       bool covered = false) {
    // The photon is split equally over the slits in `open`. With one slit listed, all of it goes
    // through that slit.
    OrvaneSystem s;
    s.add_property("path", {"S"});
    s.slits("path", "S", open);
    // Covering comes after the split, so the half that went to A is lost and B keeps its amplitude
    // of 1/√2. That differs from opening B alone, which would give B the whole photon.
    if (covered)
        s.project({.is_not = {{"path", "A"}}});
    return *s.screen_profile("path", screen_of(b), ys, {});
}

// Diagonal light through the lab's marked slits (film at `film_a` on A, vertical film on B), then
// the eraser P1 at `p1` when it is in the beam.
OrvaneSystem marked_system(std::optional<double> p1, double film_a = 0.0) {
    // The order of steps matters: the films act on one path each, so the slits must come first,
    // and P1 comes last because it acts on light that is already marked. With the films at 0° and
    // 90° the two paths carry perpendicular polarizations and cannot interfere; P1 at 45° gives
    // both the same polarization again and the stripes return.
    OrvaneSystem s;
    s.add_property("pol", HV);
    s.set_linear_polarization("pol", HV, 45.0);
    s.add_property("path", {"S"});
    s.slits("path", "S", {"A", "B"});
    s.polarizer("pol", HV, film_a, "lost@PA", {.is = {{"path", "A"}}});
    s.polarizer("pol", HV, 90.0, "lost@PB", {.is = {{"path", "B"}}});
    // An empty p1 means no polarizer in the beam. That is not the same as 0°, which would block
    // all the light from slit B.
    if (p1)
        s.polarizer("pol", HV, *p1, "lost@P1");
    return s;
}

// The query keeps only photons that passed the films and P1, so the profile's brightness includes
// the losses and can be compared between angles of P1.
OrvaneProfile marked(std::optional<double> p1, double film_a = 0.0) {
    return *marked_system(p1, film_a)
                .screen_profile("path", screen_of(EXP3_LAB), scan_positions(), {.alive = {"pol"}});
}

// The eraser widget in its single-photon mode, through its own model.
struct Erased {
    double rate;
    double visibility;
};
Erased eraser_widget(double p1, bool markers) {
    // Settings not assigned here keep the model's defaults, and the reads below rely on those
    // defaults producing a `singles` result.
    EraserModel::Settings s;
    s.p1_angle = p1;
    s.markers = markers;
    const EraserModel::Result r = EraserModel::compute(s);
    return {r.singles->rate, r.singles->visibility};
}

// Local maxima of a pattern strictly between −half and +half, above a share of its peak.
int bright_stripes(const OrvaneProfile& p, double half, double share) {
    // A sample counts when it is above its left neighbour and not below its right one, so a peak
    // whose top spans two equal samples counts once. The first and last samples have a neighbour
    // on one side only and are skipped.
    const auto& ys = p.ys();
    const auto& in = p.intensity();
    int n = 0;
    for (std::size_t i = 1; i + 1 < in.size(); ++i)
        if (std::abs(ys[i]) < half && in[i] > in[i - 1] && in[i] >= in[i + 1] && in[i] > share * p.max())
            ++n;
    return n;
}

QString degrees(double angle) {
    return fixed(angle, angle == std::round(angle) ? 0 : 1) + QStringLiteral("°");
}

std::vector<Number> double_slit() {
    // The callables below copy `lab` and `wide`, since they run after this function has returned.
    const OrvaneScreen lab = screen_of(EXP2_LAB);
    // ±6 mm in 2401 points is a step of 5 µm. The range has to reach past the fifth stripe at 5.05
    // mm, and the odd number of points puts one at the centre.
    const auto wide = OrvaneScreen::linspace(0.006, 2401);
    return {
        {"exp2", "Where the bright stripes lie", "detector at 1.0 m",
         [] {
             // The fragment spans a line break, so the label and its value must stand on
             // consecutive lines of the page's text. Doubling the distance doubles the spacing,
             // from 1.01 to 2.02 mm.
             return QStringLiteral("L = 1.0 m\n") +
                    mm(screen_of(with_distance(EXP2_LAB, 1.0)).fringe_spacing());
         }},
        {"exp2", "Where the bright stripes lie", "slits 1000 µm apart",
         [] {
             // Changes one quantity in a copy of the lab's bench: 808 nm × 0.5 m / 1000 µm = 0.404
             // mm, written as 0.40 mm.
             Bench b = EXP2_LAB;
             b.separation_um = 1000.0;
             return QStringLiteral("d = 1000 µm\n") + mm(screen_of(b).fringe_spacing());
         }},
        {"exp2", "Where the bright stripes lie", "violet light",
         [] {
             // 405 nm × 0.5 m / 400 µm = 0.506 mm, written as 0.51 mm.
             Bench b = EXP2_LAB;
             b.lambda_nm = 405.0;
             return QStringLiteral("λ = 405 nm\n") + mm(screen_of(b).fringe_spacing());
         }},
        {"exp2", "Adding the two arrows", "first cancelling path difference",
         [] {
             const double d = first_where(0, 2, [](double x) { return two_paths(x) < 1e-9; });
             return QStringLiteral("Δ = %1 λ").arg(d, 0, 'f', 2);
         }},
        {"exp2", "Adding the two arrows", "in step again",
         [] {
             // The search starts just past the cancelling point at 0.5, because the arrows are
             // also in step at 0 and that would be found first. Two unit arrows in step give (1 +
             // 1)² = 4, next reached at 1.00.
             const double d =
                 first_where(0.51, 2, [](double x) { return std::abs(two_paths(x) - 4.0) < 1e-9; });
             return QStringLiteral("Δ = %1 λ").arg(d, 0, 'f', 2);
         }},
        {"exp2", "Stripes under the envelope", "bright stripes between the zeros",
         [=] {
             // The slits are twice as far apart as they are wide, so the envelope's zero at 2.02
             // mm falls on the second stripe and removes it, leaving those at 0 and ±1.01 mm.
             // Faint bumps of about 1 % of the peak remain just inside the zeros, and the 5 %
             // threshold leaves them out.
             const int n = bright_stripes(unmarked(EXP2_LAB, {"A", "B"}, wide), lab.envelope_zero(), 0.05);
             return n == 3 ? QStringLiteral("three bright stripes, at 0 and ±") + mm(lab.fringe_spacing())
                           : QStringLiteral("(%1 stripes)").arg(n);
         }},
        {"exp2", "Stripes under the envelope", "the fifth stripe",
         [=] {
             // The fifth stripe lies at 2.5 times the envelope's zero, where the envelope is 1 /
             // (2.5π)² ≈ 1.6 % of its centre. Dividing by the centre cancels the profile's scale.
             const OrvaneProfile p = unmarked(EXP2_LAB, {"A", "B"}, wide);
             return pct(p.intensity_at(5.0 * lab.fringe_spacing()) / p.intensity_at(0.0), 1);
         }},
        {"exp2", "Exploring the pattern", "one slit has no stripes",
         [=] {
             return QStringLiteral("visibility reads ") +
                    fixed(unmarked(EXP2_LAB, {"A"}, wide).visibility(), 2);
         }},
        {"exp2", "Exploring the pattern", "one of two slits covered",
         [=] {
             // With both slits the centre is (1/√2 + 1/√2)² = 2, and with A covered it is (1/√2)²
             // = ½, a ratio of ¼. Calling unmarked() with one open slit would give 1, and so a
             // half.
             const double ratio = unmarked(EXP2_LAB, {"A", "B"}, wide, true).max() /
                                  unmarked(EXP2_LAB, {"A", "B"}, wide).max();
             return std::abs(ratio - 0.25) < 1e-6 ? QStringLiteral("at a quarter of the height") : QString();
         }},
        {"exp2", "Exploring the pattern", "the first dark stripe, lit by either slit alone",
         [=] {
             // Half a spacing, 0.505 mm, is where the two arrows cancel. The envelope of one slit
             // is still about 81 % of its peak there, well above the half that the test asks for.
             const double dark = lab.fringe_spacing() / 2.0;
             const bool dark_with_both = unmarked(EXP2_LAB, {"A", "B"}, wide).intensity_at(dark) < 1e-3;
             const OrvaneProfile one = unmarked(EXP2_LAB, {"A"}, wide);
             const bool lit_by_one = one.intensity_at(dark) > 0.5 * one.max();
             return dark_with_both && lit_by_one ? QStringLiteral("about %1 mm").arg(dark * 1e3, 0, 'f', 1)
                                                 : QString();
         }},
    };
}

std::vector<Number> polarized_slit() {
    std::vector<Number> out = {
        {"exp3", "Marks that cannot cancel", "no stripes with the films alone",
         [] {
             // Tests the number and quotes a fixed sentence, as the page writes a plain 0 without
             // decimals.
             return marked(std::nullopt).visibility() < 1e-9 ? QStringLiteral("Its visibility is 0.")
                                                             : QString();
         }},
        {"exp3", "A third polarizer", "the centre with P1 at 45° and without P1",
         [] {
             // Without P1 the paths add as intensities: ¼ + ¼ = ½. With P1 at 45° each amplitude
             // of ½ shrinks to ½ cos 45° ≈ 0.354, but the two now add before squaring: 0.707² = ½.
             // What P1 absorbs is made up at the centre by interference.
             const double with = marked(45.0).intensity_at(0.0),
                          without = marked(std::nullopt).intensity_at(0.0);
             return std::abs(with - without) < 1e-9 * without
                        ? QStringLiteral("exactly as bright as the smooth patch without P1")
                        : QString();
         }},
        {"exp3", "Exploring the eraser", "the rate at every angle of P1",
         [] {
             // The starting values are the wrong way round on purpose, so that the first angle
             // replaces both. The marks are perpendicular, so the shares that P1 passes, cos²a and
             // sin²a, add up to 1 at every angle.
             double low = 1.0, high = 0.0;
             for (int a = 0; a < 180; ++a) {
                 low = std::min(low, eraser_widget(a, true).rate);
                 high = std::max(high, eraser_widget(a, true).rate);
             }
             return high - low < 1e-12 ? QStringLiteral("the rate stays at ") + pct(low, 1) : QString();
         }},
        {"exp3", "Exploring the eraser", "visibility from 45° to 0°",
         [] {
             return QStringLiteral("falls from %1 to %2")
                 .arg(fixed(eraser_widget(45, true).visibility, 2),
                      fixed(eraser_widget(0, true).visibility, 2));
         }},
        {"exp3", "Exploring the eraser", "half visibility",
         [] {
             // Compares the rounded text, because the page quotes two decimals. |sin 2a| is ½ at
             // 15°, 75°, 105° and 165°, and a degree to either side already reads about 0.47 or
             // 0.53, so four angles are expected.
             QStringList angles;
             for (int a = 0; a < 180; ++a)
                 if (fixed(eraser_widget(a, true).visibility, 2) == QLatin1String("0.50"))
                     angles << QStringLiteral("%1°").arg(a);
             return angles.size() == 4 ? QStringLiteral("0.50 at %1, and again at %2, %3 and %4")
                                             .arg(angles[0], angles[1], angles[2], angles[3])
                                       : QString();
         }},
        {"exp3", "Exploring the eraser", "no markers, P1 at 0°",
         [] {
             // The rate is quoted only if the stripes are complete: without markers, P1 at 0° dims
             // both paths alike and leaves the visibility at 1.
             const Erased e = eraser_widget(0, false);
             return fixed(e.visibility, 2) == QLatin1String("1.00")
                        ? QStringLiteral("at 0° the rate is ") + pct(e.rate, 1)
                        : QString();
         }},
    };
    // The table of eraser angles: visibility and the middle of the screen relative to 45°.
    for (double theta : {0.0, 15.0, 22.5, 30.0, 45.0, 90.0, -45.0})
        out.push_back({"exp3", "How much erasing: |sin 2θ|", "a row of the eraser table", [theta] {
                           // theta is captured by value, since the callable runs long after the
                           // loop variable is gone.
                           const OrvaneProfile p = marked(theta);
                           // The three cells of a table row stand on consecutive lines. The last
                           // is (1 + sin 2θ) / 2, so 22.5° gives a visibility of 0.71 and a centre
                           // of 0.85, while −45° gives 1.00 and 0.00: full stripes with a dark
                           // centre.
                           return degrees(theta) + QLatin1Char('\n') + fixed(p.visibility(), 2) +
                                  QLatin1Char('\n') +
                                  fixed(p.intensity_at(0.0) / marked(45.0).intensity_at(0.0), 2);
                       }});
    return out;
}

} // namespace

// The page on reading error bars and χ²: a count's Poisson error, and χ² tail probabilities of
// a scan's 41 points less its five fitted numbers.
std::vector<Number> reading_numbers() {
    // Taken from the scan and the fit themselves, so a change to either shows up as a mismatch
    // with the page: 41 − 5 = 36.
    const int dof = SlitScan::STEPS - int(orvane::PatternParameter::COUNT);
    // The engine is given the total χ², so the quoted ratio is multiplied back: 1.1 × 36 = 39.6.
    const auto p_at = [dof](double per_dof) { return fixed(orvane::chi2_p_value(per_dof * dof, dof), 2); };
    return {
        {"exp2", "What the sample data show", "a count of 616 and its error",
         [] { return QStringLiteral("616 ± %1 /s").arg(std::lround(orvane::poisson_sigma(616.0))); }},
        {"exp2", "What the sample data show", "degrees of freedom of a scan",
         [dof] {
             // Only the two numerals are computed. The word "five" is fixed text and has to be
             // changed by hand if the fit gains or loses a parameter.
             return QStringLiteral("%1 for a scan of %2 points and five fitted numbers")
                 .arg(dof)
                 .arg(SlitScan::STEPS);
         }},
        {"exp2", "What the sample data show", "p of the example line",
         [p_at] { return QStringLiteral("χ²/dof = 1.1, p = ") + p_at(1.1); }},
        {"exp2", "What the sample data show", "p at χ²/dof = 1.5",
         [p_at] {
             // dof is used here without being captured, which compiles only while it is a const
             // int with a constant initializer and is passed by value.
             return QStringLiteral("χ²/dof = 1.5 over %1 degrees of freedom already gives p = ").arg(dof) +
                    p_at(1.5);
         }},
    };
}

std::vector<Number> slit_numbers() {
    std::vector<Number> all = double_slit();
    // The temporary list lives until its loop ends, so its entries can be moved out instead of
    // copied.
    for (Number& n : reading_numbers())
        all.push_back(std::move(n));
    for (Number& n : polarized_slit())
        all.push_back(std::move(n));
    return all;
}

} // namespace Quoted
