/*
 * Turns the course's details in a JSON file into two texts, a plain footer and an About paragraph
 * with markup. load() fills the struct, and the text methods build their result afresh from its
 * fields on each call. Both texts take the years and the licence from years_and_licence(), while
 * the program's version and licence go only into about(), by way of program(). Optional parts are
 * left out with their punctuation when their field is empty.
 */
#include "app/course_info.h"

#include "platform/file_read.h"
#include "platform/resource_root.h"
#include "platform/version.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

CourseInfo CourseInfo::load() {
    CourseInfo info;
    const FileRead::Result file =
        FileRead::read(ResourceRoot::path(QStringLiteral("content/course.json")), 1 << 20);
    if (!file.ok())
        return info;
    // Broken JSON gives a null document, whose object() is empty, so the calls of `take` below
    // find nothing and the defaults stay.
    const QJsonObject object = QJsonDocument::fromJson(file.bytes).object();
    // Only strings are taken over: a missing key or a number, as in "years": 7, leaves the
    // default. An empty string still counts, so "name": "" replaces the default name.
    const auto take = [&object](const char* key, QString& field) {
        const QJsonValue value = object.value(QLatin1String(key));
        if (value.isString())
            field = value.toString();
    };
    take("name", info.name);
    take("url", info.url);
    // The address goes into link markup: a bracket would let the shown text and the opened
    // address disagree, so such an address is not used.
    if (info.url.contains(u'[') || info.url.contains(u']'))
        info.url.clear();
    take("years", info.years);
    take("licence", info.licence);
    take("code_licence", info.code_licence);
    return info;
}

// Years "Y" and licence "L" give "Y, licence L". With both empty the result is empty, which the
// callers test so as not to print bare parentheses.
QString CourseInfo::years_and_licence() const {
    QStringList parts;
    if (!years.isEmpty())
        parts << years;
    if (!licence.isEmpty())
        parts << QStringLiteral("licence %1").arg(licence);
    return parts.join(QStringLiteral(", "));
}

QString CourseInfo::program() const {
    QString text = QCoreApplication::translate("CourseInfo", "Version %1").arg(Version::text());
    if (!code_licence.isEmpty())
        text += QCoreApplication::translate("CourseInfo", "; the program is free software under %1")
                    .arg(code_licence);
    // The space at the end separates this from the sentence that about() appends directly.
    return text + QStringLiteral(". ");
}

QString CourseInfo::footer() const {
    QString line = QStringLiteral("Based on the %1 course").arg(name);
    // The address is put into its own piece before it is appended, so a percent escape in it such
    // as %20 never meets a later arg() that would take it for a place marker.
    if (!url.isEmpty())
        line += QStringLiteral(" at %1").arg(url);
    const QString terms = years_and_licence();
    if (!terms.isEmpty())
        line += QStringLiteral(" (%1)").arg(terms);
    return line + QStringLiteral(". Interactive edition built with Qt and the orvane quantum engine.");
}

QString CourseInfo::about() const {
    // The two-argument arg() fills both markers in one pass. Chained calls would search the
    // inserted address again and could replace a percent escape inside it with the name.
    const QString course = url.isEmpty() ? name : QStringLiteral("[url=%1]%2[/url]").arg(url, name);
    QString text = QCoreApplication::translate("CourseInfo",
                                               "[b]About.[/b] The course and its experiments are those of %1")
                       .arg(course);
    const QString terms = years_and_licence();
    if (!terms.isEmpty())
        text += QStringLiteral(" (%1)").arg(terms);
    return text +
           QCoreApplication::translate(
               "CourseInfo", "; the data sets in the labs are simulated samples that stand in for its "
                             "measurements. This interactive edition was built with Qt, the orvane quantum "
                             "engine, its own 3D model generator and MathJax for the equations. ") +
           program() + QCoreApplication::translate("CourseInfo", "Progress is saved in your user folder.");
}
