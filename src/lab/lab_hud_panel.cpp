/*
 * Builds a named frame with a vertical box, puts the optional heading first in it, and ends mouse
 * events that reach the frame. Callers add their own widgets below the heading through content().
 */
#include "lab/lab_hud_panel.h"

#include "lab/lab_hud_kit.h"
#include "ui/theme/theme_builder.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QWheelEvent>

HudPanel::HudPanel(const QString& key, const QString& heading, int spacing, QWidget* parent)
    : QFrame(parent), m_key(key) {
    setObjectName(QStringLiteral("HudPanel_") + key);
    ThemeBuilder::set_variation(this, QStringLiteral("Hud"));
    m_layout = HudKit::vbox(this, spacing);
    if (!heading.isEmpty()) {
        m_heading = HudKit::label(heading, QStringLiteral("Kicker"));
        m_heading->setWordWrap(true);
        m_layout->addWidget(m_heading);
    }
}

// QWidget's default handler ignores a press, and Qt then offers it to the parent.
void HudPanel::mousePressEvent(QMouseEvent* event) { event->accept(); }

void HudPanel::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

void HudPanel::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

void HudPanel::wheelEvent(QWheelEvent* event) { event->accept(); }
