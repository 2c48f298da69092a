// The simulated sample data: every file the labs read, the same bytes on every run, and read
// back through LabData with the pattern a real set-up of that kind would give.
#include "sample_catalog.h"

#include "labs/experiment_table.h"
#include "support/temp_content_root.h"
#include "engine/orvane_stats.h"
#include "lab_model/lab_data.h"
#include "platform/resource_root.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>

namespace {

constexpr double PI = std::numbers::pi;

QByteArray bytes_of(const std::string& text) { return QByteArray(text.data(), qsizetype(text.size())); }

// A temporary resource root holding every sample file.
class SampleRoot {
public:
    SampleRoot() {
        for (const SampleFile& file : sample_catalog())
            m_root.write(QString::fromUtf8(file.path), bytes_of(file.make()));
    }

private:
    TempContentRoot m_root;
};

// The fringes of a scan, fitted near the centre as y = b + E(x)·(c0 + c1 cos kx + c2 sin kx)
// with E the single-slit envelope sinc²(πwx/λL), k = 2πd/(λL) and b the detectors' flat
// background: the closed form of the far-field double slit.
struct Fringes {
    double visibility = 0.0; // √(c1² + c2²) / c0: the fringes' own, without the background
    double visibility_sigma = 0.0; // from the counts' Poisson noise
    double bright_at = 0.0;  // mm: the bright fringe nearest the centre
    bool dark_centre = false;
};

struct Geometry {
    double wavelength_nm;
    double distance_m;
    double width_um = 200.0;
    double separation_um = 400.0;

    double fringe_mm() const { return wavelength_nm * 1e-9 * distance_m / (separation_um * 1e-6) * 1e3; }
    double envelope_zero_mm() const { return wavelength_nm * 1e-9 * distance_m / (width_um * 1e-6) * 1e3; }
    // The visibility that the 200 µm detector slit leaves of perfect fringes.
    double slit_visibility() const {
        const double u = PI * 0.2 / fringe_mm();
        return std::sin(u) / u;
    }
};

Fringes fit_fringes(const ScanRecord& scan, const Geometry& g) {
    const double k = 2.0 * PI / g.fringe_mm();
    const double zero = g.envelope_zero_mm();
    // Counts against the four shapes times each point's counting time, weighted by the counts'
    // Poisson variance.
    std::vector<std::vector<double>> columns(4);
    std::vector<double> counts;
    for (int i = 0; i < scan.n; ++i) {
        const double x = scan.xs[i];
        if (std::abs(x) > 0.6 * zero)
            continue;
        const double u = PI * x / zero;
        const double e = u == 0.0 ? 1.0 : std::pow(std::sin(u) / u, 2);
        const double t = scan.exposure[i];
        const double basis[4] = {e, e * std::cos(k * x), e * std::sin(k * x), 1.0};
        for (int r = 0; r < 4; ++r)
            columns[r].push_back(basis[r] * t);
        counts.push_back(scan.counts[i]);
    }
    const orvane::LinearFit fit = orvane::fit_linear(columns, counts);
    EXPECT_TRUE(fit.ok);
    if (!fit.ok)
        return {};
    const std::vector<double>& c = fit.params;
    Fringes f;
    const double a = std::hypot(c[1], c[2]);
    f.visibility = a / c[0];
    const double grad[3] = {-f.visibility / c[0], c[1] / (a * c[0]), c[2] / (a * c[0])};
    double variance = 0.0;
    for (int r = 0; r < 3; ++r)
        for (int q = 0; q < 3; ++q)
            variance += grad[r] * fit.covariance[r][q] * grad[q];
    f.visibility_sigma = std::sqrt(std::max(0.0, variance));
    const double phase = std::atan2(c[2], c[1]); // c1 cos kx + c2 sin kx = A cos(kx − phase)
    f.bright_at = phase / k;
    f.dark_centre = std::abs(phase) > PI / 2.0;
    return f;
}

// Centroid of the central lobe: where a pattern without fringes peaks.
double centroid(const ScanRecord& scan, const Geometry& g) {
    double sum = 0.0;
    double moment = 0.0;
    for (int i = 0; i < scan.n; ++i) {
        if (std::abs(scan.xs[i]) > 0.5 * g.envelope_zero_mm())
            continue;
        sum += scan.ys[i];
        moment += scan.ys[i] * scan.xs[i];
    }
    return sum > 0.0 ? moment / sum : 0.0;
}

enum class Pattern { BrightCentre, DarkCentre, NoFringes, Nothing };

struct ReadBack {
    const char* name;
    const char* file;
    int pos_col;
    int count_col;
    std::vector<int> count_cols;
    double window_s;
    double centre_um;
    bool averaged;
    Geometry geometry;
    double half_range_mm;
    int rows;   // data rows in the file
    int points; // positions
    Pattern pattern;
};

void PrintTo(const ReadBack& c, std::ostream* os) { *os << c.name; }

const std::vector<int> EXP6_SINGLES = {3, 6, 9, 12, 15};
const std::vector<int> EXP6_COINC = {5, 8, 11, 14, 17};
const Geometry EXP2 = {808.0, 0.5};
const Geometry EXP3 = {405.0, 0.7};
const Geometry EXP5 = {810.0, 0.43};
const Geometry EXP6 = {810.0, 0.32};
const Geometry EXP7 = {810.0, 0.36};

class SampleScan : public ::testing::TestWithParam<ReadBack> {};

} // namespace

TEST(SampleData, EveryFileTheLabsReadSameBytesEveryRun) {
    // Every file the experiment table names, and only those.
    std::set<std::string> index;
    for (const ChapterRecord& chapter : chapter_records())
        for (const QString& file : chapter.data)
            index.insert(file.toStdString());
    std::set<std::string> made;
    std::set<std::string> contents;
    const QString generated = ResourceRoot::generated_root();
    ASSERT_FALSE(generated.isEmpty());
    for (const SampleFile& file : sample_catalog()) {
        SCOPED_TRACE(file.path);
        made.insert(file.path);
        const std::string first = file.make();
        EXPECT_EQ(file.make(), first);
        contents.insert(first);
        // Two header lines, the first saying what the file is.
        EXPECT_EQ(first.rfind("Simulated sample data, not a measurement", 0), 0u);
        const std::size_t second_line = first.find('\n') + 1;
        EXPECT_NE(second_line, 0u);
        EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(first[second_line])));
        // The build wrote the same bytes into its generated folder.
        QFile built(QDir(generated).filePath(QString::fromUtf8(file.path)));
        ASSERT_TRUE(built.open(QIODevice::ReadOnly)) << "build the project to generate the sample data";
        EXPECT_TRUE(built.readAll() == bytes_of(first));
    }
    // The labs can tell them from real measurements.
    SampleRoot root;
    for (const SampleFile& file : sample_catalog())
        EXPECT_TRUE(LabData::is_simulated(QString::fromUtf8(file.path))) << file.path;
    EXPECT_EQ(made, index);
    EXPECT_EQ(contents.size(), index.size()); // each file its own data, none a copy of another
}

TEST_P(SampleScan, ReadBackShowsThePatternOfItsSetUp) {
    const ReadBack& c = GetParam();
    SampleRoot root;
    auto scan = LabData::load_scan(QString::fromUtf8(c.file), c.pos_col, c.count_col, c.window_s, c.centre_um,
                                   c.count_cols);
    ASSERT_TRUE(scan.has_value());
    EXPECT_EQ(scan->n, c.rows);
    if (c.averaged)
        scan = LabData::average_by_position(scan); // repeated acquisitions at a position merge
    EXPECT_EQ(scan->n, c.points);
    EXPECT_NEAR(*std::min_element(scan->xs.begin(), scan->xs.end()), -c.half_range_mm, 1e-9);
    EXPECT_NEAR(*std::max_element(scan->xs.begin(), scan->xs.end()), c.half_range_mm, 1e-9);

    if (c.pattern == Pattern::Nothing) {
        EXPECT_LT(scan->peak, 0.5); // below one count in two windows
        return;
    }
    ASSERT_GT(scan->peak, 0.0);
    const Fringes fringes = fit_fringes(*scan, c.geometry);
    const double ideal = c.geometry.slit_visibility();
    // At the lab's rates a few hundred counts per point leave a visibility uncertain by some
    // hundredths; the checks allow three times that.
    const double noise = 3.0 * fringes.visibility_sigma;
    if (c.pattern == Pattern::NoFringes) {
        EXPECT_LT(fringes.visibility, 0.05 + noise);
        EXPECT_NEAR(centroid(*scan, c.geometry), 0.0, 0.06);
        return;
    }
    // Partial coherence and the background leave 85 to 95 % of the visibility that perfect
    // fringes have behind the detector slit.
    EXPECT_GE(fringes.visibility + noise, 0.85 * ideal) << fringes.visibility;
    EXPECT_LE(fringes.visibility - noise, 0.95 * ideal) << fringes.visibility;
    EXPECT_EQ(fringes.dark_centre, c.pattern == Pattern::DarkCentre);
    // The bright fringe sits at the centre, or half a fringe beside it, within the few tens of
    // micrometres by which the real centring is off.
    const double expected = c.pattern == Pattern::DarkCentre ? 0.5 * c.geometry.fringe_mm() : 0.0;
    EXPECT_NEAR(std::abs(fringes.bright_at), expected, 0.05) << fringes.bright_at;
    // The largest rate lies on that fringe.
    const auto top = std::max_element(scan->ys.begin(), scan->ys.end()) - scan->ys.begin();
    EXPECT_NEAR(std::abs(scan->xs[top]), expected, 0.25 * c.geometry.fringe_mm());
}

namespace {

// The file index of the labs: columns, window, centre and averaging as the labs read them.
ReadBack laser_scan(const char* name, const char* file, double centre_um, Pattern pattern) {
    return {name, file, 0, 2, {}, 1.0, centre_um, false, EXP2, 3.0, 121, 121, pattern};
}
ReadBack polarized_scan(const char* name, const char* file, Pattern pattern) {
    return {name, file, 2, 3, {}, 2.0, 20000.0, false, EXP3, 3.0, 121, 121, pattern};
}
// Two acquisitions per position, singles in column 4 and coincidences in column 6.
ReadBack pair_scan(const char* name, const char* file, int column, double centre_um, const Geometry& geometry,
                   Pattern pattern) {
    return {name, file, 2, column, {}, 20.0, centre_um, true, geometry, 2.0, 162, 81, pattern};
}
// Five acquisitions per row, side by side.
ReadBack eraser_scan(const char* name, const char* file, const std::vector<int>& columns, double centre_um,
                     Pattern pattern) {
    return {name, file, 2, columns[0], columns, 20.0, centre_um, true, EXP6, 2.0, 81, 81, pattern};
}

const char* const EXP5_1 = "data/lab/experiment-5/Data4_1_-_Feuille_1.csv";
const char* const EXP5_2 = "data/lab/experiment-5/Data4_2_-_Feuille_1.csv";
const char* const EXP5_3 = "data/lab/experiment-5/Data4_3_-_Feuille_1_(1).csv";
const char* const EXP7_WALL = "data/lab/experiment-7/6.1_wall_-_Feuille_1_(2).csv";
const char* const EXP7_UNPLUGGED = "data/lab/experiment-7/6.2_unplugged_-_Feuille_1_(1).csv";

} // namespace

// clang-format off
INSTANTIATE_TEST_SUITE_P(FileIndex, SampleScan, ::testing::Values(
    laser_scan("DoubleSlit", "data/lab/experiment-2/double_slit_-_calib_123_(1).csv", 20500.0, Pattern::BrightCentre),
    laser_scan("LeftSlit", "data/lab/experiment-2/Single_slit_-_left_slit.csv", 20000.0, Pattern::NoFringes),
    laser_scan("RightSlit", "data/lab/experiment-2/Single_slit_-_right_slit.csv", 20000.0, Pattern::NoFringes),
    polarized_scan("EraserAt45", "data/lab/experiment-3/Data_exp3_-_data_45.csv", Pattern::BrightCentre),
    polarized_scan("EraserAtMinus45", "data/lab/experiment-3/Data_exp3_-_data_-45.csv", Pattern::DarkCentre),
    polarized_scan("EraserAt0", "data/lab/experiment-3/Data_exp3_-_data_0.csv", Pattern::NoFringes),
    polarized_scan("EraserAt90", "data/lab/experiment-3/Data_exp3_-_data_90.csv", Pattern::NoFringes),
    pair_scan("BareSlitsSingles", EXP5_1, 4, 18600.0, EXP5, Pattern::BrightCentre),
    pair_scan("BareSlitsCoincidences", EXP5_1, 6, 18600.0, EXP5, Pattern::BrightCentre),
    pair_scan("MarkedSlitsSingles", EXP5_2, 4, 19000.0, EXP5, Pattern::NoFringes),
    pair_scan("MarkedSlitsCoincidences", EXP5_2, 6, 19000.0, EXP5, Pattern::NoFringes),
    pair_scan("LocalEraserSingles", EXP5_3, 4, 18450.0, EXP5, Pattern::NoFringes),
    pair_scan("LocalEraserCoincidences", EXP5_3, 6, 18450.0, EXP5, Pattern::NoFringes),
    eraser_scan("IdlerAt45Coincidences", "data/lab/experiment-6/Data_45degre.csv", EXP6_COINC, 18300.0, Pattern::BrightCentre),
    eraser_scan("IdlerAt45Singles", "data/lab/experiment-6/Data_45degre.csv", EXP6_SINGLES, 18300.0, Pattern::NoFringes),
    eraser_scan("IdlerAtMinus45Coincidences", "data/lab/experiment-6/Data_135deg.csv", EXP6_COINC, 18450.0, Pattern::DarkCentre),
    eraser_scan("IdlerAt0Coincidences", "data/lab/experiment-6/Data_0deg.csv", EXP6_COINC, 18450.0, Pattern::NoFringes),
    eraser_scan("IdlerAt90Coincidences", "data/lab/experiment-6/Data_90deg.csv", EXP6_COINC, 18450.0, Pattern::NoFringes),
    eraser_scan("IdlerAt0Singles", "data/lab/experiment-6/Data_0deg.csv", EXP6_SINGLES, 18450.0, Pattern::NoFringes),
    pair_scan("WallSingles", EXP7_WALL, 4, 18600.0, EXP7, Pattern::NoFringes),
    pair_scan("WallCoincidences", EXP7_WALL, 6, 18600.0, EXP7, Pattern::Nothing),
    pair_scan("UnpluggedSingles", EXP7_UNPLUGGED, 4, 18600.0, EXP7, Pattern::NoFringes),
    pair_scan("UnpluggedCoincidences", EXP7_UNPLUGGED, 6, 18600.0, EXP7, Pattern::Nothing)));
// clang-format on

TEST(SampleData, EntangledScansCountBothDetectorsAndTheirAccidentals) {
    SampleRoot root;
    // Bare slits: D2 sees the idlers whatever D1 does; the coincidences never reach zero, since
    // unrelated clicks within 10 ns add a floor of about 2·τc·R1·R2.
    const auto d2 = LabData::load_scan(EXP5_1, 2, 5, 20.0, 18600.0);
    const auto d1 = LabData::average_by_position(LabData::load_scan(EXP5_1, 2, 4, 20.0, 18600.0));
    const auto cc = LabData::average_by_position(LabData::load_scan(EXP5_1, 2, 6, 20.0, 18600.0));
    ASSERT_TRUE(d1 && d2 && cc);
    // Stationary: flat to its counting noise (each point counts 20 s).
    const double noise = std::sqrt(d2->peak * 20.0) / 20.0;
    EXPECT_GT(*std::min_element(d2->ys.begin(), d2->ys.end()), d2->peak - 8.0 * noise);
    EXPECT_GT(*std::min_element(cc->ys.begin(), cc->ys.end()), 0.0);
    // Far out on the pattern the coincidences are few, but never below the floor 2·τc·R1·R2
    // of unrelated clicks.
    const double floor = 2.0 * 10e-9 * d1->ys.front() * d2->ys.front();
    EXPECT_GT(cc->ys.front(), floor);
    EXPECT_LT(cc->ys.front(), 0.2 * cc->peak);

    // Behind the wall D2 counts its dark counts and stray light only.
    const auto walled = LabData::load_scan(EXP7_WALL, 2, 5, 20.0, 18600.0);
    ASSERT_TRUE(walled.has_value());
    EXPECT_GT(walled->peak, 100.0);
    EXPECT_LT(walled->peak, 1000.0);
    // Unplugged, the idlers still reach D2 and its own channel counts them, steadily, above the
    // wall's background by the half of the 1500 pairs/s that P2 at 90° passes, at D2's 55 %;
    // only the coincidence counter hears nothing (its column is 0).
    const auto unplugged = LabData::load_scan(EXP7_UNPLUGGED, 2, 5, 20.0, 18600.0);
    const auto unplugged_cc = LabData::load_scan(EXP7_UNPLUGGED, 2, 6, 20.0, 18600.0);
    ASSERT_TRUE(unplugged && unplugged_cc);
    EXPECT_NEAR(unplugged->peak - walled->peak, 0.5 * 1500.0 * 0.55, 60.0);
    EXPECT_GT(*std::min_element(unplugged->ys.begin(), unplugged->ys.end()), 0.9 * unplugged->peak);
    EXPECT_EQ(unplugged_cc->peak, 0.0);
}

TEST(SampleData, BellPairGridIsUnbalancedWithAnAccidentalFloor) {
    SampleRoot root;
    const std::vector<GridRecord> grid =
        LabData::load_grid("data/lab/experiment-4/Acquisition_-_Feuille_1.csv");
    ASSERT_EQ(grid.size(), 361u);
    std::map<std::pair<int, int>, GridRecord> at;
    for (const GridRecord& row : grid)
        at[{int(row.a), int(row.b)}] = row;
    ASSERT_EQ(at.size(), 361u); // every pair of the 19 angles once
    EXPECT_EQ(at.begin()->first, std::make_pair(-90, -90));
    EXPECT_EQ(at.rbegin()->first, std::make_pair(90, 90));

    // Parallel polarizers: both vertical (±90°) pass more pairs than both horizontal.
    const double vv =
        (at[{90, 90}].coinc + at[{-90, -90}].coinc + at[{90, -90}].coinc + at[{-90, 90}].coinc) / 4.0;
    const double hh = at[{0, 0}].coinc;
    const double vv_share = vv / (vv + hh);
    EXPECT_GT(vv_share, 0.53);
    EXPECT_LT(vv_share, 0.65);

    // Crossed polarizers: nearly nothing, but never nothing at all.
    double floor = 1e300;
    for (const GridRecord& row : grid)
        floor = std::min(floor, row.coinc);
    EXPECT_GT(floor, 0.0);
    const double crossed =
        (at[{0, 90}].coinc + at[{0, -90}].coinc + at[{90, 0}].coinc + at[{-90, 0}].coinc) / 4.0;
    EXPECT_LT(crossed, 0.05 * hh);
    // Singles are tens of times the coincidences: most partners miss the other detector.
    const GridRecord& parallel = at[{0, 0}];
    EXPECT_GT(parallel.singles_a, 10.0 * hh);
    EXPECT_GT(parallel.singles_b, 10.0 * hh);

    // In a rotated basis the correlation follows ½cos²(a − b): at a = 40° the coincidences peak
    // near b = 40° and almost vanish near b = −50°.
    const double along = at[{40, 40}].coinc;
    const double across = at[{40, -50}].coinc;
    EXPECT_GT(along, 10.0 * across);
}
