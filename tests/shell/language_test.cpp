/*
 * Checks which interface language is picked at start-up and what installing one does to translated
 * text. Installed translations hold for the whole process, so the test that installs one puts the
 * source language back when it ends.
 */
#include "shell/language.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

// Leaves the source language in place for the tests that follow.
struct SourceLanguageAfter {
    // As a destructor this also runs when a failed ASSERT returns from the test early.
    ~SourceLanguageAfter() { Language::install(QString::fromLatin1(Language::SOURCE)); }
};

} // namespace

TEST(Language, TheReadersChoiceThenTheSystemsThenEnglish) {
    ASSERT_TRUE(Language::available().contains(QStringLiteral("de")));
    EXPECT_EQ(Language::available().front(), QStringLiteral("en"));
    const struct {
        const char* chosen;
        const char* system;
        const char* picked;
    } cases[] = {
        {"de", "en_US", "de"}, {"", "de_AT", "de"},   {"", "de_CH", "de"},   {"", "fr_FR", "en"},
        {"xx", "fr_FR", "en"}, {"xx", "de_DE", "de"}, {"en", "de_DE", "en"},
    };
    // The territory does not matter: de_AT and de_CH both give de. An unknown choice such as xx
    // counts as none and leaves the decision to the system, while en is a real choice that beats a
    // German system.
    for (const auto& c : cases)
        EXPECT_EQ(Language::pick(QString::fromUtf8(c.chosen), QLocale(QString::fromUtf8(c.system))),
                  QString::fromUtf8(c.picked))
            << c.chosen << " on " << c.system;
}

TEST(Language, InstallingACatalogueTranslatesAndTheSourceLanguageTakesItAway) {
    SourceLanguageAfter restore;
    // A lambda, so that each call looks the text up again under the language installed at that
    // moment.
    const auto read = [] { return QCoreApplication::translate("ChapterCard", "%1 % read"); };
    EXPECT_EQ(read(), QStringLiteral("%1 % read"));
    ASSERT_TRUE(Language::install(QStringLiteral("de")));
    EXPECT_EQ(Language::current(), QStringLiteral("de"));
    EXPECT_EQ(read(), QStringLiteral("%1 % gelesen"));
    EXPECT_FALSE(Language::install(QStringLiteral("xx"))); // no catalogue: nothing changes
    EXPECT_EQ(Language::current(), QStringLiteral("de"));
    EXPECT_EQ(read(), QStringLiteral("%1 % gelesen"));
    ASSERT_TRUE(Language::install(QStringLiteral("en")));
    EXPECT_EQ(read(), QStringLiteral("%1 % read"));
}
