/*
 * Turns comma-separated measurement text into scan and grid records. The load functions resolve a
 * resource path, read the bytes under a size cap and hand them to the matching parser. Both
 * parsers walk the lines through for_each_row, whose callback decides whether a row is kept,
 * dropped silently or counted towards a single warning, and both read their numbers through
 * decimal. Averaging repeated passes is a separate step on a finished scan, left to the caller.
 */
#include "lab_model/lab_data.h"

#include "lab_model/lab_model_log.h"
#include "platform/file_read.h"
#include "platform/log.h"
#include "platform/resource_root.h"

#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

namespace {

// A plain decimal number: optional sign, digits with an optional point, optional exponent.
// No surrounding spaces, no "inf" or "nan", and the value must be finite.
std::optional<double> decimal(const QString& cell) {
    static const QRegularExpression pattern(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
    if (!pattern.match(cell).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(cell, &ok);
    // "1e400" matches the pattern but overflows a double, so the value is checked as well.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// A count no detector reaches in one window, and a position far outside any room, in µm: a row
// holding one is a damaged or made-up row, and plotted it would squash every real point flat.
constexpr double MAX_COUNT = 1e12;
constexpr double MAX_POSITION_UM = 1e9;
constexpr double MAX_ANGLE_DEG = 1e6;

bool plausible_count(double count) { return count >= 0.0 && count <= MAX_COUNT; }

// The contents of a resource file; none when it cannot be read as a file (with a warning
// when something other than a missing file is in the way).
std::optional<QByteArray> read_file(const QString& file_path, const QString& path) {
    const FileRead::Result file = FileRead::read(file_path, LabData::MAX_FILE_BYTES);
    if (!file.ok()) {
        // A missing file passes without a warning here: load_scan reports it before reading, while
        // load_grid just returns an empty grid.
        if (!file.missing)
            Log::warning(lab_model_log(), QStringLiteral("LabData: cannot read %1 (%2)").arg(path, file.error));
        return std::nullopt;
    }
    return file.bytes;
}

// What a row callback made of a row.
enum class Row { Taken, Unfit, Absurd };

// Calls `row` with the cells of every data row: lines trimmed and counted from 1, lines 1 and
// 2 and empty lines skipped. Rows with impossible values are told in one warning naming `source`.
void for_each_row(const QByteArray& bytes, const QString& source,
                  const std::function<Row(const QStringList&)>& row) {
    int number = 0;
    int absurd = 0;
    int first_absurd = 0;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        // Trimming also takes off the carriage return of a CRLF line end.
        const QString line = QString::fromUtf8(bytes.constData() + start, end - start).trimmed();
        start = end + 1;
        ++number;
        if (number <= 2 || line.isEmpty())
            continue;
        // `absurd` is raised only for absurd rows, and only the first of them finds it at 0 and
        // records its line.
        if (row(line.split(u',')) == Row::Absurd && absurd++ == 0)
            first_absurd = number;
    }
    if (absurd > 0)
        Log::warning(
            lab_model_log(),
            QStringLiteral("LabData: %1: %2 rows with impossible values skipped (the first on line %3)")
                .arg(source.isEmpty() ? QStringLiteral("data") : source)
                .arg(absurd)
                .arg(first_absurd));
}

} // namespace

std::optional<ScanRecord> LabData::load_scan(const QString& path, int pos_col, int count_col, double window_s,
                                             double centre_um, const std::vector<int>& count_cols) {
    const QString file_path = ResourceRoot::path(path);
    if (file_path.isEmpty() || !QFileInfo::exists(file_path)) {
        Log::warning(lab_model_log(), QStringLiteral("LabData: missing %1").arg(path));
        return std::nullopt;
    }
    // Written as a negated comparison so that a NaN window is refused too; the rates are divided
    // by this value.
    if (!(window_s > 0.0) || !std::isfinite(window_s) || !std::isfinite(centre_um))
        return std::nullopt;
    const std::optional<QByteArray> bytes = read_file(file_path, path);
    if (!bytes)
        return std::nullopt;
    return parse_scan(*bytes, pos_col, count_col, window_s, centre_um, count_cols, path);
}

ScanRecord LabData::parse_scan(const QByteArray& bytes, int pos_col, int count_col, double window_s,
                               double centre_um, const std::vector<int>& count_cols, const QString& source) {
    const std::vector<int> columns = count_cols.empty() ? std::vector<int>{count_col} : count_cols;
    // count_col sets the least row width even when count_cols is given; the columns of that list
    // are checked one by one below.
    const qsizetype needed = std::max(pos_col, count_col);
    ScanRecord scan;
    if (pos_col < 0)
        return scan;
    for_each_row(bytes, source, [&](const QStringList& cells) {
        if (cells.size() <= needed)
            return Row::Unfit;
        const std::optional<double> position = decimal(cells[pos_col]);
        if (!position)
            return Row::Unfit;
        double total = 0.0;
        int used = 0;
        // Only noted here: a row without any readable count is still Unfit, and so dropped without
        // a warning, however far off its position is.
        bool absurd = std::abs(*position) > MAX_POSITION_UM;
        for (const int column : columns) {
            if (column < 0 || column >= cells.size())
                continue;
            // An unreadable count is left out of the mean, not taken as zero.
            if (const std::optional<double> count = decimal(cells[column].trimmed())) {
                absurd = absurd || !plausible_count(*count);
                total += *count;
                ++used;
            }
        }
        if (used == 0)
            return Row::Unfit;
        if (absurd)
            return Row::Absurd;
        // Counts 120 and 80 in 2 s windows give a total of 200, a rate of 200 / 2 / 2 = 50 per
        // second and an exposure of 4 s. All checks come before the first push_back, which keeps
        // the four lists equally long.
        const double y = total / used / window_s;
        scan.xs.push_back((*position - centre_um) / 1000.0);
        scan.ys.push_back(y);
        scan.counts.push_back(total);
        scan.exposure.push_back(used * window_s);
        scan.peak = std::max(scan.peak, y);
        return Row::Taken;
    });
    scan.n = int(scan.xs.size());
    return scan;
}

ScanRecord LabData::average_by_position(const ScanRecord& scan) {
    struct Sum {
        double rate = 0.0;
        int count = 0;
        double counts = 0.0;
        double exposure = 0.0;
    };
    // A record made by hand may lack counts and exposure; the merged record then leaves them empty
    // too.
    const bool counted = scan.counts.size() >= scan.xs.size() && scan.exposure.size() >= scan.xs.size();
    // The map has no order of its own, so the keys are also listed as they first appear.
    std::vector<long long> order;
    std::unordered_map<long long, Sum> sums;
    const std::size_t n = std::min(scan.xs.size(), scan.ys.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Whole-number keys let positions that differ by a little noise meet: 1.2503 and 1.2504 mm
        // are 2500.6 and 2500.8 steps, both key 2501, and come out as 1.2505 mm.
        const long long key = std::llround(scan.xs[i] / POSITION_STEP_MM);
        auto [it, inserted] = sums.try_emplace(key);
        if (inserted)
            order.push_back(key);
        it->second.rate += scan.ys[i];
        ++it->second.count;
        if (counted) {
            it->second.counts += scan.counts[i];
            it->second.exposure += scan.exposure[i];
        }
    }
    ScanRecord merged;
    merged.target = scan.target;
    for (const long long key : order) {
        const Sum& sum = sums[key];
        // Each pass weighs the same, whatever its exposure: 50 /s over 4 s and 80 /s over 1 s give
        // 65, while the summed counts over the summed exposure give 56. A listed key has at least
        // one point, so the divisor is never 0.
        const double mean = sum.rate / sum.count;
        merged.xs.push_back(double(key) * POSITION_STEP_MM);
        merged.ys.push_back(mean);
        if (counted) {
            merged.counts.push_back(sum.counts);
            merged.exposure.push_back(sum.exposure);
        }
        merged.peak = std::max(merged.peak, mean);
    }
    merged.n = int(merged.xs.size());
    return merged;
}

std::optional<ScanRecord> LabData::average_by_position(const std::optional<ScanRecord>& scan) {
    if (!scan)
        return scan;
    return average_by_position(*scan);
}

std::vector<GridRecord> LabData::load_grid(const QString& path) {
    const std::optional<QByteArray> bytes = read_file(ResourceRoot::path(path), path);
    return bytes ? parse_grid(*bytes, path) : std::vector<GridRecord>();
}

std::vector<GridRecord> LabData::parse_grid(const QByteArray& bytes, const QString& source) {
    std::vector<GridRecord> grid;
    for_each_row(bytes, source, [&](const QStringList& cells) {
        // The first cell is tested untrimmed, so a space before its comma drops the row; the other
        // cells are trimmed first.
        if (cells.size() < 5 || !decimal(cells[0]))
            return Row::Unfit;
        double values[5];
        for (int i = 0; i < 5; ++i) {
            const std::optional<double> value = decimal(cells[i].trimmed());
            if (!value)
                return Row::Unfit;
            values[i] = *value;
        }
        // The two angles may be negative, the three counts may not.
        if (std::abs(values[0]) > MAX_ANGLE_DEG || std::abs(values[1]) > MAX_ANGLE_DEG ||
            !std::all_of(values + 2, values + 5, plausible_count))
            return Row::Absurd;
        grid.push_back({values[0], values[1], values[2], values[3], values[4]});
        return Row::Taken;
    });
    return grid;
}

bool LabData::is_simulated(const QString& path) {
    // Read as the data itself is: a pipe in the file's place must not block the lab.
    const FileRead::Result file = FileRead::read(ResourceRoot::path(path), MAX_FILE_BYTES);
    // Compared from the very first byte and by exact case, so even a leading space makes the
    // answer false, as does a file that cannot be read.
    return file.ok() && file.bytes.startsWith(SIMULATED_MARKER);
}
