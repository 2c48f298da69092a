/*
 * Shows one apparatus at a time as a column of widgets in a scroll area and folds its explanatory
 * parts to suit the height. A selection discards the old items, builds new ones and then runs
 * fit(), which runs again on every resize. fit() picks the folding and fold() applies it to the
 * description, its button and the parameter controls. After a rebuild, sync() refreshes the
 * controls in place without building them anew.
 */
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
    // The stretch stays last in the box: items are inserted ahead of it, so they gather at the
    // top.
    m_box_layout->addStretch(1);
    m_scroll = HudKit::scroll(m_box, true);
    layout->addWidget(m_scroll, 1);
    show_apparatus(nullptr, false);
}

void Inspector::clear() {
    for (QWidget* item : m_items)
        HudKit::discard(item);
    // The description and its button are in m_items too, so they were discarded above and their
    // pointers only need resetting.
    m_items.clear();
    m_description = nullptr;
    m_about = nullptr;
    m_unfolded_by_reader = false;
    m_help_folded = false;
}

// isHidden() reports an explicit hide, so the answer does not depend on whether the inspector
// itself is on screen.
bool Inspector::description_folded() const { return m_description && m_description->isHidden(); }

void Inspector::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fit();
}

// The description and its button swap places: exactly one of them is shown.
void Inspector::fold(bool description, bool help) {
    if (m_description) {
        m_description->setVisible(!description);
        m_about->setVisible(description);
    }
    m_help_folded = help;
    for (QWidget* item : m_items)
        if (auto* control = qobject_cast<InspectorControl*>(item))
            control->show_help(!help);
}

void Inspector::fit() {
    const int room = m_scroll->viewport()->height();
    const int width = m_scroll->viewport()->width();
    if (m_items.isEmpty() || room <= 0 || width <= 0)
        return;
    // The labels wrap, so the wanted height depends on the viewport's width.
    const auto fits = [&] {
        const int wanted =
            m_box->hasHeightForWidth() ? m_box->heightForWidth(width) : m_box->sizeHint().height();
        return wanted <= room;
    };
    const bool can_fold_description = m_description && !m_unfolded_by_reader;
    // Measure from the unfolded state, or an earlier folding would hide how much room everything
    // needs. With 400 px of room, 520 unfolded and 430 without the description, both stages fold;
    // if that is still too tall, the scroll area takes over.
    fold(false, false);
    if (fits())
        return;
    if (can_fold_description) {
        fold(true, false);
        if (fits())
            return;
    }
    fold(can_fold_description, true);
}

void Inspector::sync() {
    for (QWidget* item : m_items)
        if (auto* control = qobject_cast<InspectorControl*>(item))
            control->sync();
}

void Inspector::show_apparatus(Apparatus* app, bool touch) {
    clear();
    m_apparatus = app;
    if (!app) {
        m_title->setText(touch ? QStringLiteral("Tap a component on the table")
                               : QStringLiteral("Click a component on the table"));
        return;
    }
    m_title->setText(QStringLiteral("%1  ·  %2").arg(app->label, app->display_name));
    const auto add = [this](QWidget* item) {
        // The index equals the number of items so far: the first goes to 0, the second to 1, each
        // just before the stretch.
        m_box_layout->insertWidget(int(m_items.size()), item);
        item->show(); // now: the fit below measures what is shown
        m_items.append(item);
    };
    const auto layout_item_left = [this](QWidget* item) { m_box_layout->setAlignment(item, Qt::AlignLeft); };
    if (!app->description.isEmpty()) {
        m_about = HudKit::button(QStringLiteral("What it does  ▸"));
        m_about->setObjectName(QStringLiteral("AboutIt"));
        m_about->setStyleSheet(QStringLiteral("padding: 3px 10px;"));
        connect(m_about, &QPushButton::clicked, this, [this] {
            // Remembered so that a later fit() on resize does not fold away what the reader
            // opened; clear() forgets it at the next selection.
            m_unfolded_by_reader = true;
            fold(false, m_help_folded);
        });
        add(m_about);
        layout_item_left(m_about);
        RichTextLabel* text = TextKit::rich_text(app->description);
        text->setObjectName(QStringLiteral("Description"));
        text->set_default_color(Palette::TEXT_DIM);
        add(text);
        m_description = text;
    }
    for (const NamedParam& param : app->params())
        add(new InspectorControl(*app, param.name, param.spec));
    QPushButton* look = HudKit::button(QStringLiteral("Look at it"));
    look->setObjectName(QStringLiteral("LookAtIt"));
    // The button can outlive the apparatus, so the click checks a guarded pointer.
    QPointer<Apparatus> target(app);
    connect(look, &QPushButton::clicked, this, [this, target] {
        if (target)
            Q_EMIT look_at(target);
    });
    add(look);
    // add() has shown both the description and its button. fit() returns early while the viewport
    // has no size, so this call hides the button in that case too.
    fold(false, false);
    fit();
}
