/*
 * Lays out a centred title, an explanation and a button in a column of limited width. Everything
 * is built in the constructor; afterwards only a click acts, by asking the application state to go
 * to the chapter given at construction.
 */
#include "shell/lab_unavailable.h"

#include "app/app_state.h"
#include "ui/kit/text_kit.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {
constexpr int TEXT_WIDTH = 640;
}

LabUnavailable::LabUnavailable(const QString& chapter_id, QWidget* parent) : Screen(parent) {
    setObjectName(QStringLiteral("LabUnavailable"));
    // The text column takes its full width between two stretches, so that its labels wrap at it.
    auto* row = new QHBoxLayout(this);
    auto* column = new QWidget;
    column->setMaximumWidth(TEXT_WIDTH);
    row->addStretch(1);
    // The column's stretch of 640 against 1 and 1 gives it nearly all the width until its maximum:
    // of 1000 pixels it takes 640, and the sides share the rest.
    row->addWidget(column, TEXT_WIDTH);
    row->addStretch(1);
    auto* lines = new QVBoxLayout(column);
    lines->addStretch(1);
    QLabel* title = TextKit::label(tr("This lab needs WebGL 2"), QStringLiteral("H2"));
    QLabel* text =
        TextKit::label(tr("The labs draw their tables in 3D with WebGL 2, which this browser does not "
                          "offer (or has turned off). The chapters, their figures and widgets work "
                          "without it."),
                       QString());
    for (QLabel* label : {title, text}) {
        label->setAlignment(Qt::AlignHCenter);
        lines->addWidget(label);
    }
    auto* back = new QPushButton(tr("Back to the chapter"));
    back->setAccessibleName(tr("Back to the chapter"));
    // The id is captured by value, since the constructor's reference may be gone by the time of
    // the click.
    connect(back, &QPushButton::clicked, this, [chapter_id] {
        if (AppState* state = AppState::instance())
            state->go_chapter(chapter_id);
    });
    lines->addSpacing(16);
    lines->addWidget(back, 0, Qt::AlignHCenter);
    lines->addStretch(1);
}
