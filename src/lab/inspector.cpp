#include "lab/inspector.h"

#include "lab/apparatus.h"
#include "lab/inspector_control.h"
#include "lab/lab_hud_kit.h"
#include "ui/kit/text_kit.h"
#include "ui/kit/rich_text_label.h"
#include "ui/theme/palette.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

Inspector::Inspector(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Inspector"));
    QBoxLayout* layout = HudKit::vbox(this, ITEM_SPACING);
    m_title = HudKit::label({}, QStringLiteral("H3"));
    m_title->setObjectName(QStringLiteral("InspectorTitle"));
    m_title->setWordWrap(true);
    layout->addWidget(m_title);
    m_box = new QWidget;
    m_box->setObjectName(QStringLiteral("InspectorBox"));
    m_box_layout = HudKit::vbox(m_box, ITEM_SPACING);
    m_box_layout->addStretch(1);
    layout->addWidget(HudKit::scroll(m_box, true), 1);
    show_apparatus(nullptr, false);
}

void Inspector::clear() {
    for (QWidget* item : m_items)
        HudKit::discard(item);
    m_items.clear();
}

void Inspector::show_apparatus(Apparatus* app, bool touch) {
    clear();
    if (!app) {
        m_title->setText(touch ? QStringLiteral("Tap a component on the table")
                               : QStringLiteral("Click a component on the table"));
        return;
    }
    m_title->setText(QStringLiteral("%1  ·  %2").arg(app->label, app->display_name));
    const auto add = [this](QWidget* item) {
        m_box_layout->insertWidget(int(m_items.size()), item);
        m_items.append(item);
    };
    if (!app->description.isEmpty()) {
        RichTextLabel* text = TextKit::rich_text(app->description);
        text->setObjectName(QStringLiteral("Description"));
        text->set_default_color(Palette::TEXT_DIM);
        add(text);
    }
    for (const NamedParam& param : app->params())
        add(new InspectorControl(*app, param.name, param.spec));
    QPushButton* look = HudKit::button(QStringLiteral("Look at it"));
    look->setObjectName(QStringLiteral("LookAtIt"));
    QPointer<Apparatus> target(app);
    connect(look, &QPushButton::clicked, this, [this, target] {
        if (target)
            Q_EMIT look_at(target);
    });
    add(look);
}
