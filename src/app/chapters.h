#pragma once
#include <QString>
#include <vector>

// One chapter of the course as the hub and the reader show it.
struct ChapterRecord {
    QString id;
    QString kicker;
    QString title;
    QString subtitle;
    QString lab; // the chapter's lab ("exp1_lab" ...), empty when the chapter has none

    bool empty() const { return id.isEmpty(); }
};

// The chapters in course order: the introduction, the experiments and an interlude on data.
const std::vector<ChapterRecord>& chapter_table();
