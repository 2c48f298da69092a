/*
 * Shows the snapshots as a column of rows that is thrown away and rebuilt on each refresh, so no
 * row has to be updated in place. Row clicks are passed on through the panel's own signal, and
 * pointers from rows() do not outlast the next refresh.
 */
#include "lab/state_panel.h"

#include "lab/lab_controller.h"
#include "lab/lab_hud_kit.h"
#include "lab/state_panel_row.h"
#include "ui/theme/palette.h"

#include <QBoxLayout>
#include <QLabel>

StatePanel::StatePanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("StateBox"));
    m_layout = HudKit::vbox(this, ROW_SPACING);
    // This stretch stays the last item and pushes the rows to the top.
    m_layout->addStretch(1);
}

void StatePanel::clear() {
    HudKit::discard(m_banner);
    m_banner = nullptr;
    for (StatePanelRow* row : m_rows)
        HudKit::discard(row);
    m_rows.clear();
}

void StatePanel::refresh(const QList<Snapshot>& snapshots, bool source_on, const Apparatus* selected,
                         const std::function<bool(const Apparatus*)>& beyond_focus) {
    clear();
    // Inserting at a running index keeps banner and rows in order ahead of the stretch; appending
    // would put them below it.
    int at = 0;
    if (!source_on) {
        m_banner = HudKit::label(QStringLiteral("SHUTTER CLOSED — no photons in the beam. The states "
                                                "below describe a photon once it opens."),
                                 QStringLiteral("Muted"), 0, Palette::WARNING);
        m_banner->setObjectName(QStringLiteral("ShutterBanner"));
        m_banner->setWordWrap(true);
        m_layout->insertWidget(at++, m_banner);
    }
    for (const Snapshot& snapshot : snapshots) {
        // An empty beyond_focus is allowed and dims nothing.
        const bool dimmed = beyond_focus && beyond_focus(snapshot.apparatus);
        auto* row = new StatePanelRow(snapshot, snapshot.apparatus == selected, dimmed);
        connect(row, &StatePanelRow::pressed, this, &StatePanel::stage_pressed);
        m_layout->insertWidget(at++, row);
        m_rows.append(row);
    }
}
