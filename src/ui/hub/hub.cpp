/*
 * Builds the start page on the first show event; the constructor only stores its references and a
 * name. build() picks the compact or the wide layout once, fills m_column and m_cards, and then
 * lets fit_column() set the widths. Later resizes go through on_resized() to the same
 * fit_column(), so they change widths but not the number of card columns. The settings button
 * opens a sheet that works on the same AppState as the cards.
 */
#include "ui/hub/hub.h"

#include <algorithm>

#include "app/app_state.h"
#include "app/course_info.h"
#include "platform/resource_root.h"
#include "ui/kit/text_kit.h"
#include "ui/kit/rich_text_label.h"
#include "ui/hub/chapter_card.h"
#include "ui/hub/settings_overlay.h"
#include "ui/layout/layout.h"
#include "ui/theme/palette.h"
#include "ui/theme/theme_builder.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScroller>
#include <QVBoxLayout>

const QString Hub::INTRODUCTION = QStringLiteral(
    "You may have heard that a quantum particle can be in two places at once, that merely looking "
    "at it collapses its wave function, and that two entangled particles act on each other "
    "instantly, however far apart they are. [i]But is that really how it works?[/i] This course "
    "checks such claims, one by one, against the mathematical formalism and against what real "
    "experiments observe, in a laboratory that you can walk around and adjust yourself.");

// State and content are kept as references, so both must outlive the hub.
Hub::Hub(const ScreenContext& context, QWidget* parent)
    : Screen(parent), m_state(context.state), m_content(context.content) {
    setObjectName(QStringLiteral("Hub"));
}

// m_built lets the page be built once; a second build() would add every widget again when the hub
// is hidden and shown.
void Hub::showEvent(QShowEvent* event) {
    Screen::showEvent(event);
    if (!m_built)
        build();
}

// Wide windows narrower than the wide column plus its gutters would clip the cards, so the
// column gives way there; from 1212 units on it is the full wide column.
int Hub::column_width() const {
    if (m_compact)
        return int(Layout::page_width(this));
    // With a gutter of 16 units, a window of 1100 leaves 1068 for the column, while one of 1300
    // leaves 1268 and is held to 1180.
    const double room = Layout::window_size(this).width() - 2.0 * Layout::GUTTER;
    return int(std::min<double>(WIDE_COLUMN, room));
}

void Hub::build() {
    m_built = true;
    // Decided before anything is laid out, because column_width(), fit_column() and the grid below
    // must all agree on the same mode.
    m_compact = Layout::compact(this);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("HubScroll"));
    // The content follows the viewport's width. With the horizontal bar off, whatever is wider
    // cannot be scrolled to, which is why the column gets a fixed width that fits.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    if (Layout::touch())
        QScroller::grabGesture(scroll->viewport(), QScroller::TouchGesture);
    root->addWidget(scroll);

    auto* content = new QWidget;
    auto* centring = new QHBoxLayout(content);
    centring->setContentsMargins(0, 0, 0, 0);
    m_column = new QWidget;
    m_column->setObjectName(QStringLiteral("HubColumn"));
    auto* column = new QVBoxLayout(m_column);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(18);
    // Equal stretches on both sides share the spare width and so centre the column.
    centring->addStretch(1);
    centring->addWidget(m_column);
    centring->addStretch(1);
    scroll->setWidget(content);

    column->addWidget(TextKit::spacer(m_compact ? 16 : 40));
    auto* head = new QHBoxLayout;
    head->addWidget(TextKit::label(QStringLiteral("ORLAMUND"), QStringLiteral("Kicker")), 1);
    // The doubled ampersand shows as a single one; alone it would mark a keyboard shortcut in a Qt
    // button text.
    auto* settings = new QPushButton(m_compact ? QStringLiteral("⚙") : QStringLiteral("⚙  Settings && keys"));
    settings->setObjectName(QStringLiteral("SettingsButton"));
    ThemeBuilder::set_variation(settings, QStringLiteral("GhostButton"));
    settings->setToolTip(QStringLiteral("Settings"));
    settings->setCursor(Qt::PointingHandCursor);
    connect(settings, &QPushButton::clicked, this, &Hub::open_settings);
    head->addWidget(settings);
    column->addLayout(head);

    QLabel* title = TextKit::label(QStringLiteral("Quantum Experiments"), QStringLiteral("H1"));
    ThemeBuilder::set_text_style(title, m_compact ? 38 : 56);
    column->addWidget(title);
    QLabel* tagline = TextKit::label(
        QStringLiteral("From simple polarizers to the double-slit quantum eraser: a pedagogical journey "
                       "through the heart of quantum mystery."),
        QStringLiteral("Muted"));
    ThemeBuilder::set_text_style(tagline, 20);
    column->addWidget(tagline);
    // An installation without its course says so before anything else.
    if (const QString missing = ResourceRoot::missing_message(); !missing.isEmpty()) {
        QLabel* notice = TextKit::label(missing, QStringLiteral("H3"));
        notice->setObjectName(QStringLiteral("CourseMissing"));
        column->addWidget(notice);
    }
    if (const QString notice = m_state.take_load_notice(); !notice.isEmpty()) {
        QLabel* unread = TextKit::label(notice, QStringLiteral("Muted"));
        unread->setObjectName(QStringLiteral("ProgressNotice"));
        ThemeBuilder::set_text_style(unread, 0, Palette::WARNING);
        column->addWidget(unread);
    }
    column->addWidget(TextKit::rich_text(INTRODUCTION));
    column->addWidget(TextKit::spacer(10));
    column->addWidget(TextKit::label(QStringLiteral("Experiments"), QStringLiteral("H2")));

    auto* grid = new QGridLayout;
    grid->setSpacing(GRID_SPACING);
    const int columns = m_compact ? 1 : 2;
    for (int c = 0; c < columns; ++c)
        grid->setColumnStretch(c, 1); // equal cells, whatever the cards' texts would like
    // The index is taken before the card is appended, so cards fill the grid row by row in chapter
    // order. With two columns the fourth card has i = 3 and lands in row 1, column 1; with one
    // column it lands in row 3.
    for (const ChapterRecord& chapter : m_state.CHAPTERS) {
        auto* card = new ChapterCard({m_state, m_content}, chapter, m_compact);
        const int i = int(m_cards.size());
        grid->addWidget(card, i / columns, i % columns);
        m_cards.push_back(card);
    }
    column->addLayout(grid);
    // Runs after the loop, since it sets the minimum width of the cards gathered in m_cards.
    fit_column();
    column->addWidget(TextKit::spacer(30));
    QLabel* footer = TextKit::label(CourseInfo::load().footer(), QStringLiteral("Muted"));
    footer->setObjectName(QStringLiteral("Footer"));
    column->addWidget(footer);
    column->addWidget(TextKit::spacer(40));
    column->addStretch(1);
    scroll->show();
}

// The column keeps exactly its width, so that it stays centred between its gutters whatever
// its texts would like.
void Hub::fit_column() {
    const int width = column_width();
    m_column->setFixedWidth(width);
    if (m_compact)
        return;
    // A full column of 1180 gives cells of (1180 - 18) / 2 = 581 units. A card's minimum is capped
    // at the cell, or two cards and their gap could need more than the fixed column holds.
    const int cell = (width - GRID_SPACING) / 2;
    for (ChapterCard* card : m_cards)
        card->setMinimumWidth(std::min(ChapterCard::WIDE_SIZE.width(), cell));
}

// A resize may arrive before the first show, when there is no column yet; build() does the fitting
// itself then.
void Hub::on_resized() {
    if (m_column)
        fit_column();
}

// Each call makes a new sheet that reads the settings afresh. The sheet gives itself up in
// dismiss(), so a caller must not delete the returned pointer or use it after closing.
SettingsOverlay* Hub::open_settings() {
    auto* overlay = new SettingsOverlay(m_state, this);
    overlay->show();
    return overlay;
}
