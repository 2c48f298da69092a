#pragma once
#include <QString>

// What the hub's footer and the settings' About paragraph say about the course. The values
// are the product's settings, in content/course.json: {"name", "url", "years", "licence" (of
// the course's text, pictures and data), "code_licence" (of the program)}.
struct CourseInfo {
    QString name = QStringLiteral("Orlamund");
    QString url;
    QString years;
    QString licence;
    QString code_licence;

    // The file's values over the defaults; the defaults alone when it is missing or broken.
    static CourseInfo load();

    // One plain line: the course, its web address, years and licence, and the tools.
    QString footer() const;
    // Course markup: "About." in bold, the credit with a link, the tools, the version and the
    // program's licence, where progress lives.
    QString about() const;

private:
    QString years_and_licence() const;
    QString program() const;
};
