#pragma once
#include "lab_model/lab_data.h"

#include <QList>
#include <QString>
#include <optional>
#include <vector>

// A measured data set that a slit lab offers in its data drop-down: where the scan file is and
// how LabData is to read it.
struct OverlayOption {
    QString name; // the drop-down text
    QString file; // resource path of the CSV file
    int pos_col = 0;
    int count_col = 1;
    std::vector<int> count_cols; // when not empty, the count columns averaged instead of count_col
    double window = 1.0;         // s per count
    double centre_um = 0.0;      // stage position of the pattern centre
    bool average = false;        // merge repeated passes over the same positions
    QString target = QStringLiteral("singles"); // or "coinc": the plot the points go to

    // The scan read afresh from its file (averaged when asked), with its target; none for a
    // missing or unreadable file.
    std::optional<ScanRecord> load() const;
    // Option `index` − 1 of `options` loaded; none for index 0 (no data) or beyond the options.
    static std::optional<ScanRecord> load(const QList<OverlayOption>& options, int index);
};
