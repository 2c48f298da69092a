#pragma once
#include "app/chapters.h"

#include <vector>

class Screen;
struct ScreenContext;

// Makes the lab of one chapter, for that chapter's id.
using LabFactory = Screen* (*)(const ScreenContext& context, const QString& chapter_id);

// One chapter of the course: what the hub, the reader, the router and the content pipeline
// know of it, and the lab it opens.
struct ExperimentRecord {
    ChapterRecord chapter; // its `lab` is filled in by chapter_records()
    LabFactory make_lab = nullptr;
};

// Every chapter in course order; the one list of them.
const std::vector<ExperimentRecord>& experiment_table();
// The plain part of every record, each with a lab named where it has one.
std::vector<ChapterRecord> chapter_records();
