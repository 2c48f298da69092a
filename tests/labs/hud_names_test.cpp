#include "lab/lab_base_fixture.h"
#include "labs/every_lab.h"

#include <QAbstractButton>
#include <algorithm>
#include <gtest/gtest.h>

// A screen reader says a button by its accessible name, else by its text: in every lab each
// button shown must say something in words, not a bare glyph such as "↺".
TEST(LabHudNames, EveryButtonOfEveryLabIsNamedInWords) {
    for (const auto& [name, make] : lab_test::every_lab()) {
        SCOPED_TRACE(name);
        lab_test::LabScreen screen;
        LabBase& lab = screen.open(make(screen.context()));
        const QList<QAbstractButton*> buttons = lab.findChildren<QAbstractButton*>();
        ASSERT_FALSE(buttons.isEmpty());
        int shown = 0;
        for (const QAbstractButton* button : buttons) {
            if (!button->isVisibleTo(&lab))
                continue; // nothing to say while it is not there (the chip's button with no chip)
            ++shown;
            const QString said =
                button->accessibleName().isEmpty() ? button->text() : button->accessibleName();
            EXPECT_TRUE(std::any_of(said.begin(), said.end(), [](QChar c) { return c.isLetter(); }))
                << button->objectName().toStdString() << " says “" << said.toStdString() << "”";
        }
        EXPECT_GT(shown, 3);
    }
}
