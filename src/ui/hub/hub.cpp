#include "ui/hub/hub.h"

#include "app/app_state.h"
#include "ui/screen_registry.h"
#include "ui/theme/theme_builder.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const ScreenRegistry::Entry registration(QStringLiteral("hub"), [] { return new Hub; });
}

Hub::Hub(QWidget* parent) : Screen(parent) {
    setObjectName(QStringLiteral("Hub"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(48, 40, 48, 40);
    column->setSpacing(12);
    auto* title = new QLabel(QStringLiteral("Orlamund"), this);
    ThemeBuilder::set_variation(title, QStringLiteral("H1"));
    column->addWidget(title);
    AppState* state = AppState::instance();
    if (state) {
        for (const ChapterRecord& chapter : state->CHAPTERS) {
            auto* button = new QPushButton(chapter.kicker + QStringLiteral(" · ") + chapter.title, this);
            ThemeBuilder::set_variation(button, QStringLiteral("GhostButton"));
            const QString id = chapter.id;
            connect(button, &QPushButton::clicked, this, [state, id] { state->go_chapter(id); });
            column->addWidget(button, 0, Qt::AlignLeft);
        }
    }
    column->addStretch(1);
}
