/*
 * Holds the tab row and fold button of the compact HUD and places the panels beneath them. Clicks
 * are only passed on as signals; the state changes through set_active_tab() and set_collapsed(),
 * which update the buttons at once, while the panels follow at the next hold(). hold() takes the
 * geometry from the layout but the visibility from m_collapsed, so the layout must be computed for
 * the same fold state.
 */
#include "lab/lab_hud_sheet.h"

#include "lab/lab_hud_kit.h"
#include "lab_model/lab_hud_layout.h"
#include "lab/lab_hud_panel.h"
#include "ui/theme/theme_builder.h"

#include <QBoxLayout>
#include <QPushButton>

LabHudSheet::LabHudSheet(QWidget* parent) : QWidget(parent), m_active(hud_panels().front().key) {
    setObjectName(QStringLiteral("HudSheet"));
    m_tab_row = new QWidget(this);
    m_tab_row->setObjectName(QStringLiteral("HudTabs"));
    QBoxLayout* row = HudKit::hbox(m_tab_row, TAB_SPACING);
    for (const HudPanelInfo& info : hud_panels()) {
        QPushButton* tab = HudKit::button(info.tab);
        tab->setObjectName(QStringLiteral("Tab_") + info.key);
        // A click toggles a checkable button before clicked() is emitted, so pressing the active
        // tab unchecks it until refresh_buttons() runs again.
        tab->setCheckable(true);
        ThemeBuilder::set_text_style(tab, TAB_FONT_SIZE);
        connect(tab, &QPushButton::clicked, this, [this, key = info.key] { Q_EMIT tab_pressed(key); });
        row->addWidget(tab, 1);
        m_tabs.insert(info.key, tab);
    }
    m_fold = HudKit::button(QStringLiteral("▾"), QStringLiteral("Hide / show the panel"));
    m_fold->setObjectName(QStringLiteral("FoldButton"));
    connect(m_fold, &QPushButton::clicked, this, &LabHudSheet::fold_pressed);
    row->addWidget(m_fold);
    refresh_buttons();
}

void LabHudSheet::set_active_tab(const QString& key) {
    // An unknown key would leave no tab checked, and hold() would then hide every panel.
    if (!m_tabs.contains(key))
        return;
    m_active = key;
    refresh_buttons();
}

void LabHudSheet::set_collapsed(bool collapsed) {
    m_collapsed = collapsed;
    refresh_buttons();
}

// Covers the tabs, the fold button and the gaps between them, as the row's own layout adds them
// up.
double LabHudSheet::tab_row_width() const { return m_tab_row->minimumSizeHint().width(); }

void LabHudSheet::refresh_buttons() {
    for (auto it = m_tabs.cbegin(); it != m_tabs.cend(); ++it)
        it.value()->setChecked(it.key() == m_active);
    m_fold->setText(m_collapsed ? QStringLiteral("▴") : QStringLiteral("▾"));
}

void LabHudSheet::hold(const LabHudLayout& layout, const QHash<QString, HudPanel*>& panels) {
    setGeometry(layout.sheet.toRect());
    m_tab_row->setGeometry(layout.sheet_tabs.toRect());
    for (HudPanel* panel : panels) {
        // setParent() hides the widget it moves, so the visibility is set afterwards. From here on
        // the sheet owns the panel and would destroy it with itself unless it is given another
        // parent.
        if (panel->parentWidget() != this)
            panel->setParent(this);
        panel->setGeometry(layout.sheet_panel.toRect());
        panel->setVisible(!m_collapsed && panel->key() == m_active);
    }
    show();
    raise();
}
