#include "shell/no_gl_screen.h"

#include "app/app_state.h"
#include "labs/experiment_table.h"
#include "support/temp_progress.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

// Without OpenGL (or WebGL 2) this stands where the lab would: its words must show whole at
// every window size a reader may have, and its button must lead back to the lab's chapter.
TEST(NoGlScreen, SaysWhyInFullAndLeadsBackToTheChapter) {
    TempProgress file;
    AppState state(chapter_records(), file.path());
    for (const QSize size : {QSize(1600, 900), QSize(800, 1000), QSize(420, 900)}) {
        SCOPED_TRACE(size.width());
        NoGlScreen screen(state, QStringLiteral("exp4"));
        screen.resize(size);
        screen.show();
        QCoreApplication::processEvents();
        const QList<QLabel*> labels = screen.findChildren<QLabel*>();
        ASSERT_EQ(labels.size(), 2);
        EXPECT_TRUE(labels[1]->text().contains(QStringLiteral("OpenGL 3.3")));
        for (const QLabel* label : labels) {
            EXPECT_LE(label->width(), size.width()) << label->text().toStdString();
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
        }
        auto* back = screen.findChild<QPushButton*>();
        ASSERT_NE(back, nullptr);
        EXPECT_FALSE(back->accessibleName().isEmpty());
        back->click();
        EXPECT_EQ(state.current_route, Route::chapter(QStringLiteral("exp4"), 0));
        state.go_hub();
    }
}
