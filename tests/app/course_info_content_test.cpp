/*
 * Checks how the values in content/course.json show up in the footer and the about text, and what
 * remains when they are missing or unusable. CourseInfo::load() takes no path, so each test sets
 * up its TempContentRoot first. The footer is a plain line, while the about text carries bracket
 * markup, which limits what an address may contain.
 */
#include "app/course_info.h"

#include "platform/version.h"
#include "support/temp_content_root.h"

#include <gtest/gtest.h>

TEST(CourseInfo, FooterAndAboutCarryTheCoursesValues) {
    TempContentRoot root;
    root.write_json("content/course.json", {{"name", "Lumen"},
                                            {"url", "https://lumen.example"},
                                            {"years", "2031–2032"},
                                            {"licence", "CC0"},
                                            {"code_licence", "MIT"},
                                            {"extra", 1}});
    const CourseInfo info = CourseInfo::load();
    const QString footer = info.footer();
    // "Qt" and "orvane" are not in the JSON above; the footer adds them itself. fromUtf8() is
    // needed for the dash in the years, which is not ASCII.
    for (const char* part : {"Lumen", "https://lumen.example", "2031–2032", "CC0", "Qt", "orvane"})
        EXPECT_TRUE(footer.contains(QString::fromUtf8(part))) << part << " in " << footer.toStdString();
    EXPECT_FALSE(footer.contains(u'[')); // a plain line, no markup
    const QString about = info.about();
    EXPECT_TRUE(about.startsWith(QStringLiteral("[b]About.[/b]")));
    EXPECT_TRUE(about.contains(QStringLiteral("[url=https://lumen.example]Lumen[/url]")));
    EXPECT_TRUE(about.contains(QStringLiteral("MathJax")));
    EXPECT_TRUE(about.contains(
        QStringLiteral("Version %1; the program is free software under MIT.").arg(Version::text())));
    EXPECT_TRUE(about.endsWith(QStringLiteral("Progress is saved in your user folder.")));
}

TEST(CourseInfo, MissingOrBrokenFileKeepsTheDefaults) {
    // The cast gives the list one element type, since a bare nullptr beside string literals would
    // not compile. The last case is valid JSON whose name has the wrong type.
    for (const char* contents : {static_cast<const char*>(nullptr), "not json", "{\"name\": 7}"}) {
        SCOPED_TRACE(contents ? contents : "no file");
        TempContentRoot root;
        if (contents)
            root.write("content/course.json", contents);
        const CourseInfo info = CourseInfo::load();
        EXPECT_EQ(info.name, QStringLiteral("Orlamund"));
        EXPECT_TRUE(info.url.isEmpty());
        // Without a web address the name stands without a link.
        EXPECT_FALSE(info.about().contains(QStringLiteral("[url=")));
        // Parts without a value leave no trace.
        EXPECT_FALSE(info.footer().contains(QStringLiteral("()")));
        EXPECT_FALSE(info.footer().contains(QStringLiteral(" at ")));
        EXPECT_FALSE(info.about().contains(QStringLiteral("()")));
        // Without a code licence the sentence ends right after the version instead of going on to
        // name one.
        EXPECT_TRUE(info.about().contains(QStringLiteral("Version %1. ").arg(Version::text())));
    }
}

// The address becomes link markup; with a bracket in it the shown text could name another
// address than the one opened.
TEST(CourseInfo, AnAddressWithBracketsIsNotUsed) {
    // Pasted into [url=...], the first address would close the tag at its own bracket: the link
    // would open evil.example while the text after it reads good.example.
    for (const char* url : {"https://evil.example]https://good.example", "https://a.example[b]"}) {
        SCOPED_TRACE(url);
        TempContentRoot root;
        root.write_json("content/course.json", {{"name", "Lumen"}, {"url", url}});
        const CourseInfo info = CourseInfo::load();
        // The whole address is dropped, not cut at the bracket, and the rest of the about text
        // stays.
        EXPECT_TRUE(info.url.isEmpty());
        EXPECT_FALSE(info.about().contains(QStringLiteral("[url=")));
        EXPECT_TRUE(info.about().contains(QStringLiteral("simulated samples")));
    }
}
