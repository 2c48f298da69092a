#include "lab_model/lab_data.h"

#include <cstddef>
#include <cstdint>

// Measured-data files are the one input a teacher drops in by hand: scans and the angle grid.
// The first bytes choose the columns, so that short rows, wide rows and repeats are all tried.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3)
        return 0;
    const int pos_col = data[0] % 20;
    const int count_col = data[1] % 20;
    std::vector<int> count_cols;
    for (int i = 0; i < data[2] % 6; ++i)
        count_cols.push_back((data[2] / 6 + 3 * i) % 20 - 1);
    const QByteArray bytes(reinterpret_cast<const char*>(data + 3), qsizetype(size - 3));
    const ScanRecord scan = LabData::parse_scan(bytes, pos_col, count_col, 20.0, 18600.0, count_cols);
    (void)LabData::average_by_position(scan);
    (void)LabData::parse_grid(bytes);
    return 0;
}
