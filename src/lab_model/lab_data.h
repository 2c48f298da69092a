#pragma once
// Readers of the measured data the labs set beside their predictions: detector scans (counts at
// successive detector positions) and the polarizer-angle grid of the Bell-pair experiment.
//
// Both are comma-separated text, one row per line, no quoting. Every line is trimmed; the
// first two lines are headers and are always skipped, empty lines are skipped but still count
// as lines for that rule. Rows that do not fit are skipped silently; rows with impossible values
// (negative or astronomical counts, positions or angles far outside any room) are skipped with
// one warning per file. Files larger than MAX_FILE_BYTES or not regular are not read (warned).

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// One detector scan as count rates against the position on the screen.
struct ScanRecord {
    std::vector<double> xs; // mm, relative to the pattern centre
    std::vector<double> ys; // counts per second, one per position
    double peak = 0.0;      // largest of ys, from 0
    int n = 0;              // number of points
    // What each rate was counted from: the clicks summed over its windows, and the seconds they
    // lasted (windows × window length), so that ys = counts ÷ exposure (the mean over repeated
    // passes when averaged) and √counts ÷ exposure is its Poisson uncertainty. Empty for a
    // record made by hand.
    std::vector<double> counts;
    std::vector<double> exposure;
    QString target; // "singles" or "coinc" once an overlay is chosen; empty from LabData
};

// One row of the angle grid: polarizer angles in degrees and the counts of one window.
struct GridRecord {
    double a = 0.0;
    double b = 0.0;
    double singles_a = 0.0;
    double singles_b = 0.0;
    double coinc = 0.0;
};

class LabData {
public:
    LabData() = delete;

    // The scan in the file at resource path `path`: positions (µm) from column `pos_col`, the
    // mean count per window of the columns `count_cols` (or of `count_col` alone when that list
    // is empty) divided by `window_s`, positions taken relative to `centre_um` and in mm. None
    // when the file is missing (warned "LabData: missing <path>"), cannot be read, or the
    // window is not a positive length.
    static std::optional<ScanRecord> load_scan(const QString& path, int pos_col, int count_col,
                                               double window_s, double centre_um,
                                               const std::vector<int>& count_cols = {});

    // Repeated passes merged: points whose positions round to the same multiple of half a
    // micrometre become one point at that multiple with the mean of their rates, in the order
    // in which the positions first appear.
    static ScanRecord average_by_position(const ScanRecord& scan);
    static std::optional<ScanRecord> average_by_position(const std::optional<ScanRecord>& scan);

    // The grid rows in file order; empty when the file is missing or cannot be read.
    static std::vector<GridRecord> load_grid(const QString& path);

    // The same readers on the contents of a file; `source` names it in warnings. parse_scan
    // assumes a positive window.
    static ScanRecord parse_scan(const QByteArray& bytes, int pos_col, int count_col, double window_s,
                                 double centre_um, const std::vector<int>& count_cols = {},
                                 const QString& source = {});
    static std::vector<GridRecord> parse_grid(const QByteArray& bytes, const QString& source = {});

    // Whether the file at resource path `path` is one of the simulated sample files that stand
    // in for real measurements (its first line starts with SIMULATED_MARKER), so that a lab can
    // say so beside the points. False for a missing file and for real measurements.
    static bool is_simulated(const QString& path);

    // Half a micrometre, in mm: the step to which averaging snaps positions.
    static constexpr double POSITION_STEP_MM = 0.0005;
    static constexpr char SIMULATED_MARKER[] = "Simulated sample data";
    // Far above any scan or grid a lab records (the samples are a few kilobytes).
    static constexpr qint64 MAX_FILE_BYTES = 16 * 1024 * 1024;
};
