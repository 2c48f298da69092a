/*
 * Turns a drop-down choice into a scan record. The target is set last, on whichever record the
 * optional averaging left.
 */
#include "lab/slit_overlay.h"

std::optional<ScanRecord> OverlayOption::load() const {
    std::optional<ScanRecord> scan =
        LabData::load_scan(file, pos_col, count_col, window, centre_um, count_cols);
    if (scan && average)
        scan = LabData::average_by_position(*scan);
    if (scan)
        scan->target = target;
    return scan;
}

std::optional<ScanRecord> OverlayOption::load(const QList<OverlayOption>& options, int index) {
    // With 3 options, index 3 loads options[2] and index 4 gives none.
    if (index <= 0 || index > options.size())
        return std::nullopt;
    return options[index - 1].load();
}
