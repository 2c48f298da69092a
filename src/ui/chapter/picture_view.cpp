/*
 * Paints a content picture from a rendered copy that is kept between paints. set_picture() drops
 * the copy, and paintEvent() renders a new one when it is gone or its pixel size no longer suits
 * the widget and the screen's pixel ratio.
 */
#include "ui/chapter/picture_view.h"

#include <QPainter>

PictureView::PictureView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void PictureView::set_picture(const ContentImage& picture) {
    m_picture = picture;
    m_rendered = QImage();
    update();
}

void PictureView::paintEvent(QPaintEvent*) {
    if (m_picture.is_null() || width() <= 0 || height() <= 0)
        return;
    const qreal dpr = devicePixelRatioF();
    const QSize fitted = m_picture.size().scaled(size(), Qt::KeepAspectRatio);
    const QSize wanted = (QSizeF(fitted) * dpr).toSize();
    if (m_rendered.isNull() || m_rendered.size() != wanted.expandedTo(QSize(1, 1)))
        m_rendered = m_picture.render(size(), dpr);
    // Centring uses logical units: 800 pixels at a ratio of 2 take up 400.
    const QSizeF shown = m_rendered.deviceIndependentSize();
    const QPointF corner((width() - shown.width()) / 2.0, (height() - shown.height()) / 2.0);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(corner, m_rendered);
}
