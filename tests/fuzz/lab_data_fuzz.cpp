#include "lab_model/lab_data.h"
#include "platform/resource_root.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

// Measured-data files are the one input a teacher drops in by hand: scans and the angle grid.
// They reach the readers as the labs read them, through a file and the bounded reader. The
// first bytes choose the columns, so that short rows, wide rows and repeats are all tried.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir root;
    // Rows with impossible values are warned about; a warning per input would drown the run.
    static const bool rooted =
        (ResourceRoot::set_root(root.path()),
         qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {}), true);
    (void)rooted;
    if (size < 3)
        return 0;
    const int pos_col = data[0] % 20;
    const int count_col = data[1] % 20;
    std::vector<int> count_cols;
    for (int i = 0; i < data[2] % 6; ++i)
        count_cols.push_back((data[2] / 6 + 3 * i) % 20 - 1);
    {
        QFile file(root.filePath(QStringLiteral("data.csv")));
        if (!file.open(QIODevice::WriteOnly))
            return 0;
        file.write(reinterpret_cast<const char*>(data + 3), qint64(size - 3));
    }
    const QString path = QStringLiteral("data.csv");
    const auto scan = LabData::load_scan(path, pos_col, count_col, 20.0, 18600.0, count_cols);
    (void)LabData::average_by_position(scan);
    (void)LabData::load_grid(path);
    (void)LabData::is_simulated(path);
    return 0;
}
