#pragma once
#include <QString>
#include <QStringList>
#include <vector>

// Checks a chapter's content as the reader will meet it: content/<id>/pages.json, its equation
// index assets/math/<id>/index.json and every picture, all resolved under the resource root.
namespace ContentCheck {

struct Problem {
    QString where; // "exp1 › page 3 “The set-up” › block 2 (figure)"
    QString what;
};

std::vector<Problem> check_chapter(const QString& id);

// What every chapter of the course is built around: at least one carousel, one "paradox" and one
// "history" callout; an experiment's chapter (one with a lab) also a widget to explore and a lab
// block into its lab. Checked apart from check_chapter, which any single page can pass.
std::vector<Problem> check_course_loop(const QString& id);

// One line per problem, for a test's failure message.
QString describe(const std::vector<Problem>& problems);

// The ids of the folders content/<id>/ under the resource root that hold a pages.json.
QStringList chapters_with_content();

// Every piece of text a reader sees in the chapter, page by page (texts, items, captions,
// cells, titles), in reading order; empty when the file does not parse.
std::vector<QString> page_texts(const QString& id);

} // namespace ContentCheck
