// Readers of the measured data: detector scans, averaging of repeated passes and the angle grid.
#include "lab_model/lab_data.h"
#include "support/warning_capture.h"

#include "support/temp_content_root.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include <vector>

#include <sys/stat.h>

namespace {

// One file text with the arguments for load_scan and the points expected from it. Columns count
// from 0, and an empty count_cols means that count_col alone is read. Positions go in as
// micrometres and come out as millimetres from centre_um; counts come out per second.
struct ScanCase {
    const char* name;
    const char* file;
    int pos_col;
    int count_col;
    double window_s;
    double centre_um;
    std::vector<int> count_cols;
    std::vector<double> xs;
    std::vector<double> ys;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ScanCase. Failures then show the case name instead of the raw bytes of the struct.
void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

class LabDataScan : public ::testing::TestWithParam<ScanCase> {};

} // namespace

TEST_P(LabDataScan, ReadsTheRowsThatFit) {
    const ScanCase& c = GetParam();
    // The root must exist before the file is written and outlive the read, since load_scan gets
    // only the relative path.
    TempContentRoot root;
    root.write("data/lab/scan.csv", c.file);
    WarningCapture warnings;
    const auto scan = LabData::load_scan("data/lab/scan.csv", c.pos_col, c.count_col, c.window_s, c.centre_um,
                                         c.count_cols);
    // The scan is dereferenced from here on, so a missing one has to end the test.
    ASSERT_TRUE(scan.has_value());
    EXPECT_TRUE(warnings.lines().isEmpty()); // rows that do not fit are skipped silently
    ASSERT_EQ(scan->xs.size(), c.xs.size());
    ASSERT_EQ(scan->ys.size(), c.ys.size());
    EXPECT_EQ(scan->n, int(c.xs.size()));
    // The expected peak is worked out from the expected rates. Starting at 0 also covers the scan
    // without points, whose peak must be 0.
    double peak = 0.0;
    for (std::size_t i = 0; i < c.xs.size(); ++i) {
        EXPECT_NEAR(scan->xs[i], c.xs[i], 1e-12) << i;
        EXPECT_NEAR(scan->ys[i], c.ys[i], 1e-12) << i;
        peak = std::max(peak, c.ys[i]);
    }
    EXPECT_EQ(scan->peak, peak);
    // The reader does not know what the counts stand for and leaves the target empty.
    EXPECT_TRUE(scan->target.isEmpty());
}

// The first two lines of a file are dropped whatever they hold, so data can begin on the third
// line at the earliest. In the case of the repeats, columns 3, 9 and 15 hold 10, 30 and 50 while 6
// and 12 are blank: 90 counts in 3 × 20 s are 1.5 per second. Counting the blanks as zeros would
// give 0.9. A position such as 20.5e3 is accepted, but hexadecimal, infinite, overflowing or
// space-padded ones drop the row.
INSTANTIATE_TEST_SUITE_P(
    Rules, LabDataScan,
    ::testing::Values(
        // 20 600 µm with the centre at 20 500 µm is 0.1 mm; 300 counts in 2 s are 150 per second.
        ScanCase{"HeaderLinesAreSkippedEvenWhenNumeric",
                 "1,2,300\n20500,0,300\n20600,0,300\n20400,7,40\n",
                 0,
                 2,
                 2.0,
                 20500.0,
                 {},
                 {0.1, -0.1},
                 {150.0, 20.0}},
        ScanCase{"AnEmptyFirstLineCountsAsAHeaderLine",
                 "\nposition,time,counts\n20000,0,12\n",
                 0,
                 2,
                 1.0,
                 20000.0,
                 {},
                 {0.0},
                 {12.0}},
        ScanCase{"EmptyLinesInsideAreSkipped",
                 "h\nh\n\n19000,0,5\n   \n21000,0,7\n",
                 0,
                 2,
                 1.0,
                 20000.0,
                 {},
                 {-1.0, 1.0},
                 {5.0, 7.0}},
        ScanCase{"CrLfLineEndsAndSpacesAroundTheLine",
                 "h\r\nh\r\n  20000,0,4  \r\n20001,1,6\r\n",
                 0,
                 2,
                 1.0,
                 20000.0,
                 {},
                 {0.0, 0.001},
                 {4.0, 6.0}},
        ScanCase{"RowsWithTooFewCellsAreSkipped",
                 "h\nh\n20000,1\n20000\n20500,1,9\n",
                 0,
                 2,
                 1.0,
                 20000.0,
                 {},
                 {0.5},
                 {9.0}},
        // The length check uses count_col even when count_cols is given.
        ScanCase{"TheLengthCheckUsesTheSingleCountColumn",
                 "h\nh\n20000,5,6\n20000,5,6,7,8,9\n",
                 0,
                 5,
                 1.0,
                 20000.0,
                 {1},
                 {0.0},
                 {5.0}},
        // The position cell is taken as it stands; count cells are trimmed.
        ScanCase{
            "PositionCellsMustBeNumbersAsTheyStand",
            "h\nh\n1, 20000,3\n1,20000 ,3\n1,20.5e3,3\n1,abc,3\n1,,3\n1,nan,3\n1,inf,3\n1,0x10,3\n1,1e999,3\n"
            "1,-500,  8 \n1,+1000.,2\n",
            1,
            2,
            1.0,
            0.0,
            {},
            {20.5, -0.5, 1.0},
            {3.0, 8.0, 2.0}},
        ScanCase{"RowsWithoutAUsableCountAreSkipped",
                 "h\nh\n20000,1,x\n20000,1,\n20000,1,3\n",
                 0,
                 2,
                 1.0,
                 20000.0,
                 {},
                 {0.0},
                 {3.0}},
        // Five repeats, two of them blank: the mean of the other three, per second.
        ScanCase{"MeanOfTheRepeatsPresent",
                 "h\nh\n0,0,18300,10,0,0,,0,0,30,0,0,,0,0,50\n",
                 2,
                 3,
                 20.0,
                 18300.0,
                 {3, 6, 9, 12, 15},
                 {0.0},
                 {1.5}},
        ScanCase{"CountColumnsBeyondTheRowAreLeftOut",
                 "h\nh\n20000,8,1,1,1\n",
                 0,
                 1,
                 2.0,
                 20000.0,
                 {1, 9},
                 {0.0},
                 {4.0}},
        ScanCase{
            "AllZeroCountsGivePeakZero", "h\nh\n1,0\n2,0\n", 0, 1, 1.0, 0.0, {}, {0.001, 0.002}, {0.0, 0.0}},
        ScanCase{
            "NoDataRowsGiveAnEmptyScanNotAMissingOne", "only,one\nheader\n", 0, 1, 1.0, 0.0, {}, {}, {}}));

TEST(LabData, MissingFilesWarnOnceAndGiveNothing) {
    TempContentRoot root;
    // Writing this file also creates the folder that is later asked for as if it were a file.
    root.write("data/lab/folder/inside.csv", "h\nh\n1,2\n");
    root.write("data/lab/ok.csv", "h\nh\n1,2\n");
    {
        WarningCapture warnings;
        EXPECT_FALSE(LabData::load_scan("data/lab/experiment-9/none.csv", 0, 1, 1.0, 0.0).has_value());
        EXPECT_EQ(warnings.lines(), QStringList{"LabData: missing data/lab/experiment-9/none.csv"});
    }
    // Paths that lead out of the content root are reported as missing, even where such a file
    // exists on the machine.
    for (const char* outside : {"../ok.csv", "/etc/hostname"}) {
        // A fresh capture for each path keeps the expected list at exactly one line.
        WarningCapture warnings;
        EXPECT_FALSE(LabData::load_scan(outside, 0, 1, 1.0, 0.0).has_value());
        EXPECT_EQ(warnings.lines(), QStringList{QStringLiteral("LabData: missing %1").arg(outside)});
    }
    {
        // There but not readable as a file: nothing, and the file is named.
        WarningCapture warnings;
        EXPECT_FALSE(LabData::load_scan("data/lab/folder", 0, 1, 1.0, 0.0).has_value());
        EXPECT_EQ(warnings.lines(), QStringList{"LabData: cannot read data/lab/folder (not a regular file)"});
    }
    // A window that is no length would make every rate infinite.
    for (const double window : {0.0, -1.0, std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(LabData::load_scan("data/lab/ok.csv", 0, 1, window, 0.0).has_value()) << window;
    // The same file loads with a window of 1 s, so the refusals above come from the window and not
    // from the file.
    EXPECT_TRUE(LabData::load_scan("data/lab/ok.csv", 0, 1, 1.0, 0.0).has_value());
}

TEST(LabData, AveragingMergesPositionsWithinHalfAMicrometre) {
    ScanRecord scan;
    // 0.10000 and 0.10002 mm share the key 0.1; 0.1003 rounds to 0.1005; keys keep the order in
    // which they first appear.
    scan.xs = {0.2, 0.10000, 0.10002, 0.1003, 0.2, -0.00024, -0.00026};
    // Rates under one key are averaged: (10 + 30) ÷ 2 = 20 and (4 + 8) ÷ 2 = 6. The keys are
    // multiples of 0.0005 mm, also below zero: −0.00024 is −0.48 steps and goes to 0, −0.00026 is
    // −0.52 steps and goes to −0.0005, so these two stay apart.
    scan.ys = {10.0, 4.0, 8.0, 3.0, 30.0, 1.0, 2.0};
    scan.n = 7;
    scan.target = QStringLiteral("coinc");
    const ScanRecord merged = LabData::average_by_position(scan);
    const std::vector<double> xs = {0.2, 0.1, 0.1005, 0.0, -0.0005};
    const std::vector<double> ys = {20.0, 6.0, 3.0, 1.0, 2.0};
    ASSERT_EQ(merged.xs.size(), xs.size());
    ASSERT_EQ(merged.ys.size(), ys.size());
    for (std::size_t i = 0; i < xs.size(); ++i) {
        EXPECT_DOUBLE_EQ(merged.xs[i], xs[i]) << i;
        EXPECT_DOUBLE_EQ(merged.ys[i], ys[i]) << i;
    }
    // The number of points is counted anew after merging, 5 instead of 7, while the target is
    // carried over.
    EXPECT_EQ(merged.n, 5);
    // The peak is that of the averages, 20, not the 30 of a single pass.
    EXPECT_DOUBLE_EQ(merged.peak, 20.0);
    EXPECT_EQ(merged.target, QStringLiteral("coinc"));

    // The overload for optionals hands a missing scan through, so the result of load_scan can be
    // passed in without a check. A scan that is present but empty stays present.
    EXPECT_FALSE(LabData::average_by_position(std::optional<ScanRecord>()).has_value());
    const auto empty = LabData::average_by_position(std::optional<ScanRecord>(ScanRecord{}));
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->n, 0);
    EXPECT_EQ(empty->peak, 0.0);
}

TEST(LabData, AveragedScanFromTwoPassesOfAFile) {
    TempContentRoot root;
    root.write("data/lab/passes.csv", "point,time,position,window,D1,D2,coinc\nh\n"
                                      "0,0,18550,20,200,9,40\n1,20,18550,20,400,9,60\n"
                                      "2,42,18600,20,1000,9,0\n3,62,18600,20,600,9,20\n");
    // Column 6 holds the coincidences. At 18550 µm, 40 and 60 counts in 20 s are 2 and 3 per
    // second, mean 2.5, at (18550 − 18600) ÷ 1000 = −0.05 mm. At 18600 µm, 0 and 20 counts give 0
    // and 1 per second, mean 0.5.
    const auto coinc =
        LabData::average_by_position(LabData::load_scan("data/lab/passes.csv", 2, 6, 20.0, 18600.0));
    ASSERT_TRUE(coinc.has_value());
    ASSERT_EQ(coinc->n, 2);
    EXPECT_DOUBLE_EQ(coinc->xs[0], -0.05);
    EXPECT_DOUBLE_EQ(coinc->ys[0], 2.5);
    EXPECT_DOUBLE_EQ(coinc->xs[1], 0.0);
    EXPECT_DOUBLE_EQ(coinc->ys[1], 0.5);
    EXPECT_DOUBLE_EQ(coinc->peak, 2.5);
}

// Every rate keeps the clicks and seconds it came from, so that its Poisson error is √N ÷ t:
// several count columns of one row add up, passes over one position add up when averaged.
TEST(LabData, RatesKeepTheCountsAndSecondsBehindThem) {
    TempContentRoot root;
    root.write("data/lab/five.csv", "h\nh\n"
                                    "0,0,18300,10,,30,20,5\n"
                                    "1,20,18300,40,50,,60,7\n"
                                    "2,40,18400,0,0,0,0,0\n");
    // Columns 3 to 6 are the repeats; the number in column 7 must not be added.
    const auto single = LabData::load_scan("data/lab/five.csv", 2, 3, 20.0, 18300.0, {3, 4, 5, 6});
    ASSERT_TRUE(single.has_value());
    ASSERT_EQ(single->counts.size(), 3u);
    EXPECT_DOUBLE_EQ(single->counts[0], 60.0); // 10 + 30 + 20, one cell blank
    // Three filled cells of 20 s each make 60 s. The blank cell adds neither counts nor seconds,
    // otherwise the rate would come out too low.
    EXPECT_DOUBLE_EQ(single->exposure[0], 60.0);
    EXPECT_DOUBLE_EQ(single->counts[1], 150.0);
    EXPECT_DOUBLE_EQ(single->exposure[1], 60.0);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(single->ys[i], single->counts[i] / single->exposure[i]) << i;

    const ScanRecord merged = LabData::average_by_position(*single);
    ASSERT_EQ(merged.counts.size(), 2u);
    // Both rows at 18300 µm add up: 60 + 150 = 210 counts in 60 + 60 = 120 s, which is 1.75 per
    // second. The error then follows from all 210 counts and not from one pass.
    EXPECT_DOUBLE_EQ(merged.counts[0], 210.0);
    EXPECT_DOUBLE_EQ(merged.exposure[0], 120.0);
    EXPECT_DOUBLE_EQ(merged.ys[0], merged.counts[0] / merged.exposure[0]);
    EXPECT_DOUBLE_EQ(merged.counts[1], 0.0);

    // A record made by hand has no counts and gets none from averaging.
    ScanRecord bare;
    // Only positions and rates are filled in; averaging has to accept a record whose counts and
    // exposure are empty.
    bare.xs = {0.1, 0.1};
    bare.ys = {2.0, 4.0};
    EXPECT_TRUE(LabData::average_by_position(bare).counts.empty());
}

TEST(LabData, GridRowsInFileOrder) {
    TempContentRoot root;
    // The first line would pass as a data row with its five numbers, but two lines are always
    // dropped here too. Of the rows after them four survive: cells past the fifth are ignored,
    // spaces around a count are allowed, and 5e1 is read as 50.
    root.write("data/lab/experiment-4/grid.csv", "0,0,1,1,1\na,b,singles A,singles B,coincidences\n"
                                                 "-90,-90,30000,31000,1500\n"
                                                 "\n"
                                                 "-90,-80,30000,31000\n"    // too few cells
                                                 "x,-70,30000,31000,1200\n" // first cell not a number
                                                 " -90,-60,1,2,3\r\n"       // the line is trimmed
                                                 "-90,-50, 29000 ,30500,900,77,extra\n"
                                                 "-90,-40,29000,,900\n" // a count that is missing
                                                 "10,20,30,40,5e1\n");
    const std::vector<GridRecord> grid = LabData::load_grid("data/lab/experiment-4/grid.csv");
    // The loop below indexes the four expected rows by the size of the grid, so a longer grid must
    // stop the test here.
    ASSERT_EQ(grid.size(), 4u);
    const GridRecord expected[] = {{-90, -90, 30000, 31000, 1500},
                                   {-90, -60, 1, 2, 3},
                                   {-90, -50, 29000, 30500, 900},
                                   {10, 20, 30, 40, 50}};
    for (std::size_t i = 0; i < grid.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(grid[i].a, expected[i].a);
        EXPECT_EQ(grid[i].b, expected[i].b);
        EXPECT_EQ(grid[i].singles_a, expected[i].singles_a);
        EXPECT_EQ(grid[i].singles_b, expected[i].singles_b);
        EXPECT_EQ(grid[i].coinc, expected[i].coinc);
    }
    // Capturing starts only now, so it covers just the two reads of absent files. For such a path
    // load_scan would warn.
    WarningCapture warnings;
    EXPECT_TRUE(LabData::load_grid("data/lab/experiment-4/none.csv").empty());
    EXPECT_TRUE(LabData::load_grid("../grid.csv").empty());
    EXPECT_TRUE(warnings.lines().isEmpty()); // a missing grid is not reported
}

TEST(LabData, SimulatedFilesAreToldApartFromMeasurements) {
    TempContentRoot root;
    root.write("data/lab/sample.csv",
               "Simulated sample data, not a measurement: double slit\nposition,counts\n1,2\n");
    root.write("data/lab/real.csv", "Double slit, calibration 123\nposition,counts\n1,2\n");
    root.write("data/lab/late.csv", "Double slit\nSimulated sample data\n1,2\n");
    EXPECT_TRUE(LabData::is_simulated("data/lab/sample.csv"));
    EXPECT_FALSE(LabData::is_simulated("data/lab/real.csv"));
    EXPECT_FALSE(LabData::is_simulated("data/lab/late.csv")); // only the first line says so
    // A file that is missing, or a folder, gives false as well, so false alone does not prove that
    // there is a measurement to read.
    EXPECT_FALSE(LabData::is_simulated("data/lab/none.csv"));
    EXPECT_FALSE(LabData::is_simulated("data/lab"));
}

// A pipe in a data file's place would hang the lab and a huge file would fill the memory: only
// regular files within the limit are read, and the warning names the file.
TEST(LabData, OnlyRegularFilesWithinTheLimitAreRead) {
    TempContentRoot root;
    root.write("data/lab/ok.csv", "Simulated sample data\nh\n1,2,3,4,5\n");
    // Opening a pipe to read normally blocks until something opens it to write, so the file type
    // has to be checked before the open. With nothing writing here, a reader that skipped the
    // check would hang the test.
    ASSERT_EQ(mkfifo(QFile::encodeName(root.path("data/lab/pipe.csv")).constData(), 0600), 0);
    {
        QFile big(root.path("data/lab/big.csv"));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        // One byte past the limit is enough to be refused. The block around it closes the file
        // before the readers get to see it.
        ASSERT_TRUE(big.resize(LabData::MAX_FILE_BYTES + 1)); // sparse: no disk taken
    }
    for (const char* name : {"data/lab/pipe.csv", "data/lab/big.csv"}) {
        SCOPED_TRACE(name);
        WarningCapture warnings;
        EXPECT_FALSE(LabData::load_scan(QLatin1String(name), 0, 1, 1.0, 0.0).has_value());
        EXPECT_TRUE(LabData::load_grid(QLatin1String(name)).empty());
        EXPECT_FALSE(LabData::is_simulated(QLatin1String(name)));
        // Three readers are called but only two warnings arrive, so one of them refuses in
        // silence.
        ASSERT_EQ(warnings.lines().size(), 2);
        // Only the beginning is compared, because the reason in the brackets is not the same for a
        // pipe and for a file that is too big.
        EXPECT_TRUE(warnings.lines()[0].startsWith(QStringLiteral("LabData: cannot read %1 (").arg(name)))
            << warnings.lines()[0].toStdString();
    }
    // A regular file in the same folder is still read, so the refusals above are down to the files
    // themselves.
    EXPECT_TRUE(LabData::is_simulated("data/lab/ok.csv"));
    EXPECT_EQ(LabData::load_grid("data/lab/ok.csv").size(), 1u);
}

// One impossible row would scale the plot so that the real points vanish: such rows are left
// out, with one warning for the file, and the rows around them stay.
TEST(LabData, RowsWithImpossibleValuesAreSkippedWithAWarning) {
    TempContentRoot root;
    // Too large a count, a negative count and a position far off the stage are the three bad rows.
    // They differ from cells such as 1e999 or inf, which do not count as numbers and are dropped
    // without a warning: 1e308 and 1e300 are finite and parse correctly.
    root.write("data/lab/scan.csv", "h\nh\n20000,10\n20100,1e308\n20200,-4\n1e300,5\n20300,12\n");
    root.write("data/lab/grid.csv", "h\nh\n0,0,10,10,5\n0,10,10,-1,5\n1e308,0,1,1,1\n0,20,9,9,4\n");
    WarningCapture warnings;
    const auto scan = LabData::load_scan("data/lab/scan.csv", 0, 1, 1.0, 20000.0);
    ASSERT_TRUE(scan.has_value());
    EXPECT_EQ(scan->xs, (std::vector<double>{0.0, 0.3}));
    // The peak comes from the rows that were kept; the 1e308 must not leak into it, since overlays
    // are scaled by the peak.
    EXPECT_EQ(scan->peak, 12.0);
    const std::vector<GridRecord> grid = LabData::load_grid("data/lab/grid.csv");
    ASSERT_EQ(grid.size(), 2u);
    // The second grid record is the file's last row, so reading went on past both bad rows.
    EXPECT_EQ(grid[1].b, 20.0);
    EXPECT_EQ(
        warnings.lines(),
        (QStringList{
            "LabData: data/lab/scan.csv: 3 rows with impossible values skipped (the first on line 4)",
            "LabData: data/lab/grid.csv: 2 rows with impossible values skipped (the first on line 4)"}));
}
