/*
 * Stacks a title, a question, a button and a hidden answer, and keeps the answer's visibility and
 * the button's text in step with m_revealed. Clicks reach set_revealed() through toggle(), so they
 * and calls from outside take the same path.
 */
#include "ui/chapter/question_block.h"

#include "ui/kit/rich_text_label.h"
#include "ui/kit/text_kit.h"
#include "ui/theme/theme_builder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QuestionBlock::QuestionBlock(const QString& title, const QString& question, const QString& answer,
                             QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("Question"));
    ThemeBuilder::set_variation(this, QStringLiteral("Panel"));
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(10);

    QLabel* kicker = TextKit::label(title.toUpper(), QStringLiteral("Kicker"));
    kicker->setObjectName(QStringLiteral("QuestionTitle"));
    stack->addWidget(kicker);
    RichTextLabel* text = TextKit::rich_text(question);
    text->setObjectName(QStringLiteral("QuestionText"));
    stack->addWidget(text);

    m_button = new QPushButton(QString::fromUtf8(SHOW));
    m_button->setObjectName(QStringLiteral("RevealButton"));
    ThemeBuilder::set_variation(m_button, QStringLiteral("GhostButton"));
    m_button->setCursor(Qt::PointingHandCursor);
    // Focus from the keyboard only, as the reader's own buttons: a click leaves the arrow keys to
    // the pages.
    m_button->setFocusPolicy(Qt::TabFocus);
    // The fixed size and the stretch after it keep the button at its natural width on the left.
    m_button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(m_button, &QPushButton::clicked, this, &QuestionBlock::toggle);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_button);
    row->addStretch(1);
    stack->addLayout(row);

    m_answer = TextKit::rich_text(answer);
    m_answer->setObjectName(QStringLiteral("Answer"));
    // An explicit hide is needed: otherwise the answer would appear together with the block.
    m_answer->setVisible(false);
    stack->addWidget(m_answer);
}

void QuestionBlock::set_revealed(bool revealed) {
    // Setting the same state again emits nothing, so a receiver may call back with the value it
    // was given without starting a loop.
    if (revealed == m_revealed)
        return;
    m_revealed = revealed;
    m_answer->setVisible(revealed);
    m_button->setText(QString::fromUtf8(revealed ? HIDE : SHOW));
    // Emitted last, so receivers find the new state, visibility and button text in place.
    Q_EMIT revealed_changed(revealed);
}
