#include "ui/hub/chapter_card.h"

#include "app/chapters.h"

#include <QProgressBar>
#include <gtest/gtest.h>

// What a screen reader says of a card: the chapter, how far it is read, and whether it has a lab.
TEST(ChapterCardAccessibility, NamesTheChapterItsProgressAndItsLab) {
    struct Case {
        ChapterRecord chapter;
        double completion;
        QString description;
    };
    const Case cases[] = {
        {{"exp3", "Experiment 3", "Polarized double slit", "Which-way information", "exp3_lab"},
         0.25,
         "Which-way information. 25 % read, with a 3D lab"},
        {{"intro", "Introduction", "Quantum for everyone", "The basics", ""}, 1.0, "The basics. 100 % read"},
    };
    for (const Case& c : cases) {
        ChapterCard card(c.chapter, c.completion, false);
        EXPECT_EQ(card.accessibleName(), c.chapter.kicker + ": " + c.chapter.title);
        EXPECT_EQ(card.accessibleDescription(), c.description);
        const auto* bar = card.findChild<QProgressBar*>(QStringLiteral("CardProgress"));
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->accessibleName(), "Reading progress of " + c.chapter.title);
    }
}
