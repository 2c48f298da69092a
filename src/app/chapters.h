#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// What a hub card's thumbnail draws of a chapter's bench, seen from above.
struct BenchSketch {
    int polarizers = 0;
    bool slit = false;
    bool second_beam = false; // the idler's beam and its detector

    bool operator==(const BenchSketch&) const = default;
};

// One chapter of the course as the hub and the reader show it, and what its lab needs from
// the content pipeline.
struct ChapterRecord {
    QString id;
    QString kicker;
    QString title;
    QString subtitle;
    QString lab;                      // the chapter's lab in the screen registry, empty when none
    std::optional<BenchSketch> bench; // none: the introduction's coordinate system, or
    bool data_sketch = false;         // data points about a fringe curve
    QStringList models;               // what its lab shows: assets/models/<name>.glb
    QStringList data;                 // what its lab reads, at resource paths

    bool empty() const { return id.isEmpty(); }
};
