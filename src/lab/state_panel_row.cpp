/*
 * Builds one clickable stage row from a snapshot: a heading with the photon share beside it, and
 * the ket line below. Everything is fixed in the constructor, so a change of selection or dimming
 * needs a new row. The row keeps only the apparatus pointer, which it does not own, and sends it
 * along when pressed.
 */
#include "lab/state_panel_row.h"

#include "lab/lab_controller.h"
#include "lab/lab_hud_kit.h"
#include "ui/kit/number_format.h"
#include "ui/theme/palette.h"
#include "ui/theme/theme_builder.h"
#include "ui/widget_kit/term_label.h"

#include <QBoxLayout>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>

StatePanelRow::StatePanelRow(const Snapshot& snapshot, bool selected, bool dimmed, QWidget* parent)
    : QWidget(parent), m_apparatus(snapshot.apparatus), m_dimmed(dimmed) {
    setObjectName(QStringLiteral("StateRow_") + snapshot.stage);
    setCursor(Qt::PointingHandCursor);
    QBoxLayout* layout = HudKit::vbox(this, 2);
    QBoxLayout* head_row = HudKit::hbox(nullptr, 8);
    m_head = HudKit::label(QStringLiteral("%1  after %2").arg(snapshot.stage, snapshot.label),
                           QStringLiteral("Kicker"), 0, selected ? Palette::PINK : Palette::TEXT_DIM);
    m_share =
        HudKit::label(QStringLiteral("%1 % of photons").arg(NumberFormat::short_percent(snapshot.alive)),
                      QStringLiteral("Muted"));
    // The heading takes all spare width, which keeps the share at the right edge.
    head_row->addWidget(m_head, 1);
    head_row->addWidget(m_share, 0, Qt::AlignRight);
    layout->addLayout(head_row);

    const QString line = QStringLiteral("|%1⟩ = %2").arg(snapshot.stage, snapshot.ket);
    // Wraps between terms only, never inside a ket, and typesets the notation as the widgets do.
    m_ket = new WidgetKit::TermLabel(line);
    ThemeBuilder::set_variation(m_ket, QStringLiteral("Ket"));
    // The length includes the "|Ψ2⟩ = " prefix, not just the ket: a line of 69 characters is set
    // at 17, one of 70 at 14.
    ThemeBuilder::set_text_style(m_ket, line.size() < LONG_KET ? KET_SIZE : LONG_KET_SIZE, QColor());
    m_ket->setWordWrap(true);
    layout->addWidget(m_ket);

    if (dimmed) {
        // The effect fades the whole row with its child labels, and the widget takes ownership of
        // it.
        auto* effect = new QGraphicsOpacityEffect(this);
        effect->setOpacity(DIMMED_OPACITY);
        setGraphicsEffect(effect);
    }
}

void StatePanelRow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        // An ignored press goes on to the parent widget, so other buttons still work there.
        event->ignore();
        return;
    }
    event->accept();
    Q_EMIT pressed(m_apparatus);
}
