#include "ui/chapter/toc_overlay.h"

#include "app/app_state.h"
#include "ui/chapter/block_factory.h"
#include "ui/chapter/table_of_contents.h"
#include "ui/theme/theme_builder.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TocOverlay::TocOverlay(QWidget* parent, TableOfContents* contents, const QString& chapter_id, bool has_lab)
    : Overlay(parent) {
    setObjectName(QStringLiteral("TocOverlay"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, TOP, 0, 0);
    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("TocPanel"));
    ThemeBuilder::set_variation(panel, QStringLiteral("Sidebar"));
    auto* stack = new QVBoxLayout(panel);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(10);
    stack->addWidget(BlockFactory::label(QStringLiteral("TABLE OF CONTENT"), QStringLiteral("Kicker")));
    stack->addWidget(contents);
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    stack->addWidget(line);
    if (has_lab) {
        auto* lab = new QPushButton(QStringLiteral("◆  Enter the lab"));
        lab->setObjectName(QStringLiteral("OverlayLabButton"));
        connect(lab, &QPushButton::clicked, this, [chapter_id] {
            if (AppState* state = AppState::instance())
                state->go_lab(chapter_id);
        });
        stack->addWidget(lab);
    }
    auto* hub = new QPushButton(QStringLiteral("‹  All experiments"));
    hub->setObjectName(QStringLiteral("OverlayHubButton"));
    ThemeBuilder::set_variation(hub, QStringLiteral("GhostButton"));
    connect(hub, &QPushButton::clicked, this, [] {
        if (AppState* state = AppState::instance())
            state->go_hub();
    });
    stack->addWidget(hub);
    layout->addWidget(panel);
    layout->addStretch(1);
    hide();
}
