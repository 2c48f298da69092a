#include "ui/hub/chapter_card.h"

#include "app/app_state.h"
#include "ui/kit/number_format.h"
#include "ui/kit/text_kit.h"
#include "ui/hub/chapter_thumbnail.h"
#include "ui/theme/palette.h"
#include "ui/theme/theme_builder.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {
constexpr int BAR_STEPS = 1000; // the bar's range 0..1 in whole steps
}

ChapterCard::ChapterCard(const ChapterRecord& chapter, double completion, bool compact, QWidget* parent)
    : QFrame(parent), m_id(chapter.id) {
    setObjectName(QStringLiteral("ChapterCard"));
    ThemeBuilder::set_variation(this, QStringLiteral("Card"));
    setCursor(Qt::PointingHandCursor);
    // Reached by Tab, in the order of the course; a click opens the chapter at once anyway.
    setFocusPolicy(Qt::TabFocus);
    if (compact)
        setMinimumHeight(120);
    else
        setMinimumSize(WIDE_SIZE);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(18);
    auto* thumbnail = new ChapterThumbnail;
    thumbnail->set_chapter_id(chapter.id);
    thumbnail->setMinimumSize(compact ? QSize(96, 72) : QSize(150, 110));
    row->addWidget(thumbnail);

    auto* stack = new QVBoxLayout;
    stack->setSpacing(4);
    stack->addWidget(TextKit::label(chapter.kicker.toUpper(), QStringLiteral("Kicker")));
    QLabel* title = TextKit::label(chapter.title, QStringLiteral("H2"));
    ThemeBuilder::set_text_style(title, compact ? 22 : 26);
    stack->addWidget(title);
    QLabel* subtitle = TextKit::label(chapter.subtitle, QStringLiteral("Muted"));
    subtitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    stack->addWidget(subtitle, 1);

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(10);
    auto* bar = new QProgressBar;
    bar->setObjectName(QStringLiteral("CardProgress"));
    bar->setTextVisible(false);
    bar->setRange(0, BAR_STEPS);
    bar->setValue(int(std::lround(std::clamp(completion, 0.0, 1.0) * BAR_STEPS)));
    bar->setFixedHeight(6);
    // The bar takes the row's free room up to its width, 160 on a wide card and 90 on a compact
    // one; a wide card that a narrow window narrows takes from the bar first, down to 90.
    bar->setMinimumWidth(90);
    bar->setMaximumWidth(compact ? 90 : 160);
    bottom->addWidget(bar, 1, Qt::AlignVCenter);
    QLabel* percent = TextKit::label(QStringLiteral("%1 %").arg(NumberFormat::whole(completion * 100.0)),
                                     QStringLiteral("Muted"), false);
    percent->setObjectName(QStringLiteral("CardPercent"));
    bottom->addWidget(percent);
    if (!chapter.lab.isEmpty()) {
        QLabel* lab = TextKit::label(QStringLiteral("  ◆ 3D lab"), QStringLiteral("Muted"), false);
        lab->setObjectName(QStringLiteral("CardLab"));
        ThemeBuilder::set_text_style(lab, 0, Palette::ACCENT_SOFT);
        bottom->addWidget(lab);
    }
    bottom->addStretch(); // takes what the bar leaves
    stack->addLayout(bottom);
    row->addLayout(stack, 1);

    // A screen reader says what the card shows in one go: which chapter, how far read, a lab.
    const QString read = tr("%1 % read").arg(NumberFormat::whole(completion * 100.0));
    setAccessibleName(tr("%1: %2").arg(chapter.kicker, chapter.title));
    setAccessibleDescription(chapter.lab.isEmpty() ? tr("%1. %2").arg(chapter.subtitle, read)
                                                   : tr("%1. %2, with a 3D lab").arg(chapter.subtitle, read));
    bar->setAccessibleName(tr("Reading progress of %1").arg(chapter.title));
    thumbnail->setAccessibleName(tr("Picture of %1").arg(chapter.title));
}

void ChapterCard::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QFrame::mousePressEvent(event);
        return;
    }
    event->accept();
    open();
}

void ChapterCard::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        event->accept();
        open();
        return;
    default:
        QFrame::keyPressEvent(event);
    }
}

void ChapterCard::open() const {
    if (AppState* state = AppState::instance())
        state->go_chapter(m_id);
}

void ChapterCard::enterEvent(QEnterEvent* event) {
    QFrame::enterEvent(event);
    ThemeBuilder::set_variation(this, QStringLiteral("CardHover"));
}

void ChapterCard::leaveEvent(QEvent* event) {
    QFrame::leaveEvent(event);
    ThemeBuilder::set_variation(this, QStringLiteral("Card"));
}
