/*
 * Builds a panel with the table of contents, an optional lab button and a hub button, and keeps it
 * clear of the top bar. The panel's offset is the layout's top margin, which place_panel() sets
 * when the overlay is shown and when the watched bar moves or resizes. The two buttons navigate
 * through AppState.
 */
#include "ui/chapter/toc_overlay.h"

#include "app/app_state.h"
#include "ui/kit/text_kit.h"
#include "ui/chapter/table_of_contents.h"
#include "ui/theme/theme_builder.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

TocOverlay::TocOverlay(AppState& state, QWidget* parent, TableOfContents* contents, const QString& chapter_id,
                       bool has_lab, QWidget* top_bar)
    : Overlay(parent), m_top_bar(top_bar) {
    setObjectName(QStringLiteral("TocOverlay"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, TOP, 0, 0);
    // The bar must exist here; only later, once it is destroyed, does the guarded pointer become
    // null and place_panel() do nothing.
    m_top_bar->installEventFilter(this);
    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("TocPanel"));
    ThemeBuilder::set_variation(panel, QStringLiteral("Sidebar"));
    auto* stack = new QVBoxLayout(panel);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(10);
    stack->addWidget(TextKit::label(QStringLiteral("TABLE OF CONTENTS"), QStringLiteral("Kicker")));
    stack->addWidget(contents);
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    stack->addWidget(line);
    if (has_lab) {
        auto* lab = new QPushButton(QStringLiteral("◆  Enter the lab"));
        lab->setObjectName(QStringLiteral("OverlayLabButton"));
        // The id is copied but the state is held by reference, so the state must outlive this
        // button.
        connect(lab, &QPushButton::clicked, this, [&state, chapter_id] { state.go_lab(chapter_id); });
        stack->addWidget(lab);
    }
    auto* hub = new QPushButton(QStringLiteral("‹  All experiments"));
    hub->setObjectName(QStringLiteral("OverlayHubButton"));
    ThemeBuilder::set_variation(hub, QStringLiteral("GhostButton"));
    connect(hub, &QPushButton::clicked, this, [&state] { state.go_hub(); });
    stack->addWidget(hub);
    layout->addWidget(panel);
    layout->addStretch(1);
    // Hidden explicitly so that showing the parent does not open it; toggle() reads this same
    // flag.
    hide();
}

bool TocOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_top_bar && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        place_panel();
    return Overlay::eventFilter(watched, event);
}

void TocOverlay::showEvent(QShowEvent* event) {
    Overlay::showEvent(event);
    place_panel();
}

// The top bar grows with its buttons and the text size, beyond the panel's usual offset.
void TocOverlay::place_panel() {
    if (!m_top_bar)
        return;
    // bottom() is the bar's last row, hence the +1: a bar at 0 that is 80 high gives 80, one 56
    // high leaves 64. The geometry is in the bar's parent's coordinates, so the overlay's top must
    // match that parent's.
    const int top = std::max(TOP, m_top_bar->geometry().bottom() + 1);
    if (layout()->contentsMargins().top() == top)
        return;
    layout()->setContentsMargins(0, top, 0, 0);
    layout()->activate(); // in place before the panel is first painted
}
