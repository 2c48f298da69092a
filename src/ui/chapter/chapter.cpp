#include "ui/chapter/chapter.h"

#include "app/app_state.h"
#include "ui/screen_registry.h"
#include "ui/theme/theme_builder.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const ScreenRegistry::Entry registration(QStringLiteral("chapter"), [] { return new Chapter; });
}

Chapter::Chapter(QWidget* parent) : Screen(parent) {
    setObjectName(QStringLiteral("Chapter"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(48, 40, 48, 40);
    m_title = new QLabel(this);
    ThemeBuilder::set_variation(m_title, QStringLiteral("H1"));
    column->addWidget(m_title);
    auto* back = new QPushButton(QStringLiteral("← Back to the hub"), this);
    ThemeBuilder::set_variation(back, QStringLiteral("GhostButton"));
    connect(back, &QPushButton::clicked, this, [] {
        if (AppState* state = AppState::instance())
            state->go_hub();
    });
    column->addWidget(back, 0, Qt::AlignLeft);
    column->addStretch(1);
}

void Chapter::setup(const QString& id, int page) {
    m_id = id;
    m_page = std::max(0, page);
    AppState* state = AppState::instance();
    const ChapterRecord record = state ? state->chapter(id) : ChapterRecord{};
    m_title->setText((record.empty() ? id : record.title) + QStringLiteral(" — page ") +
                     QString::number(m_page + 1));
}
