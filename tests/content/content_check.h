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

// One line per problem, for a test's failure message.
QString describe(const std::vector<Problem>& problems);

// The ids of the folders content/<id>/ under the resource root that hold a pages.json.
QStringList chapters_with_content();

// Every piece of text a reader sees in the chapter, page by page (texts, items, captions,
// cells, titles), in reading order; empty when the file does not parse.
std::vector<QString> page_texts(const QString& id);

} // namespace ContentCheck
