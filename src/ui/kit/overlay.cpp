/*
 * Keeps a black veil stretched over its parent and turns Esc, or a press on the bare veil, into
 * dismiss(). One event filter serves two sources: the parent, watched from construction for its
 * resizes, and the application, watched for keys only from show to hide. m_catching_keys records
 * whether the application filter is installed, so that installing and removing stay paired.
 */
#include "ui/kit/overlay.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
const QColor VEIL(0, 0, 0, 153); // black at 60 %
}

Overlay::Overlay(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Overlay"));
    setGeometry(parent->rect());
    parent->installEventFilter(this);
}

Overlay::~Overlay() {
    // Destroying a shown overlay does not reach hideEvent below, since this part is gone before
    // QWidget's destructor runs.
    if (m_catching_keys)
        qApp->removeEventFilter(this);
}

bool Overlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        return false;
    }
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
        return false;
    const auto* widget = qobject_cast<QWidget*>(watched);
    // Esc typed in another window is left to that window.
    if (!widget || widget->window() != window() || !isVisible())
        return false;
    dismiss();
    return true;
}

void Overlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), VEIL);
}

void Overlay::mousePressEvent(QMouseEvent* event) {
    // Presses that the panel passes on arrive here too; only those on the veil itself count.
    if (!childAt(event->position().toPoint()))
        dismiss();
    event->accept();
}

void Overlay::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    raise();
    if (!m_catching_keys) {
        qApp->installEventFilter(this);
        m_catching_keys = true;
    }
}

void Overlay::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (m_catching_keys) {
        qApp->removeEventFilter(this);
        m_catching_keys = false;
    }
}
