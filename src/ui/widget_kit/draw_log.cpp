/*
 * Keeps a list of what was drawn and turns it into readable complaints. A DrawLog registers itself
 * in a file-wide pointer; the static text() and arrow() append to the registered log and return at
 * once when there is none, so drawing code needs no handle to it. Shapes are stored after the
 * painter's transform, which lets faults() compare items drawn under different transforms on one
 * surface.
 */
#include "ui/widget_kit/draw_log.h"

#include "ui/widget_kit/kit_drawing.h"

#include <QPaintDevice>
#include <QPainter>
#include <QWidget>

#include <cmath>

namespace {

// Not owned: the log belongs to whoever created it, and its destructor resets this pointer.
DrawLog* g_open = nullptr;

// Size in the painter's untransformed units: an image 400 px wide with a pixel ratio of 2 gives
// 200. Without a device the result is empty, and faults() then skips the edge check.
QRectF surface_of(const QPainter& c) {
    const QPaintDevice* device = c.device();
    if (!device)
        return {};
    const double scale = device->devType() == QInternal::Widget ? 1.0 : device->devicePixelRatioF();
    return {0.0, 0.0, device->width() / scale, device->height() / scale};
}

QString describe(const DrawLog::Item& item) {
    switch (item.kind) {
    case DrawLog::Item::Kind::Arrow:
        return QStringLiteral("an arrow");
    case DrawLog::Item::Kind::Pill:
        return QStringLiteral("pill \"%1\"").arg(item.text);
    case DrawLog::Item::Kind::Text:
        break;
    }
    return QStringLiteral("\"%1\"").arg(item.text);
}

QString where(const QPolygonF& shape) {
    const QRectF r = shape.boundingRect();
    return QStringLiteral("(%1, %2, %3×%4)")
        .arg(r.x(), 0, 'f', 1)
        .arg(r.y(), 0, 'f', 1)
        .arg(r.width(), 0, 'f', 1)
        .arg(r.height(), 0, 'f', 1);
}

} // namespace

DrawLog::DrawLog() {
    Q_ASSERT(!g_open);
    g_open = this;
}

DrawLog::~DrawLog() {
    if (g_open == this)
        g_open = nullptr;
}

DrawLog* DrawLog::current() { return g_open; }

void DrawLog::text(QPainter& c, const QRectF& box, const QString& s, double pixel_size, bool pill) {
    if (!g_open || s.trimmed().isEmpty())
        return;
    const QTransform t = c.transform();
    // The determinant is the factor by which areas grow, so its root is the mean linear scale: 12
    // px text under scale(2, 2) has determinant 4 and is logged as 24 px. Mirroring makes the
    // determinant negative, hence the absolute value.
    const double scale = std::sqrt(std::abs(t.determinant()));
    g_open->m_items.push_back({pill ? Item::Kind::Pill : Item::Kind::Text, c.device(), surface_of(c),
                               t.map(QPolygonF(box)), s, pixel_size * scale});
}

void DrawLog::arrow(QPainter& c, const QPolygonF& outline) {
    if (!g_open)
        return;
    g_open->m_items.push_back(
        {Item::Kind::Arrow, c.device(), surface_of(c), c.transform().map(outline), QString(), 0.0});
}

QStringList DrawLog::faults(const std::vector<Item>& items, double min_size, double tolerance) {
    QStringList out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& a = items[i];
        if (a.kind == Item::Kind::Arrow)
            continue;
        // The 1e-9 absorbs rounding from the scale, so text of exactly min_size passes.
        if (a.pixel_size + 1e-9 < min_size)
            out << QStringLiteral("%1 is %2 px, under %3 px")
                       .arg(describe(a))
                       .arg(a.pixel_size, 0, 'f', 1)
                       .arg(min_size);
        if (!a.surface_rect.isEmpty()) {
            const QRectF box = a.shape.boundingRect();
            // Half a pixel of slack on each side lets edges that merely touch the border pass.
            const QRectF inside = a.surface_rect.adjusted(-0.5, -0.5, 0.5, 0.5);
            if (!inside.contains(box))
                out << QStringLiteral("%1 %2 reaches outside its surface %3")
                           .arg(describe(a), where(a.shape), where(QPolygonF(a.surface_rect)));
        }
        for (std::size_t j = 0; j < items.size(); ++j) {
            // With text 0, arrow 1 and text 2, text 0 is checked against both others, text 2 only
            // against the arrow.
            const Item& b = items[j];
            // Each pair of texts once; every text against every arrow.
            if (j == i || b.surface != a.surface || (b.kind != Item::Kind::Arrow && j < i))
                continue;
            const double shared = WidgetKit::polygon_area(a.shape.intersected(b.shape));
            if (shared > tolerance)
                out << QStringLiteral("%1 %2 overlaps %3 %4 by %5 px²")
                           .arg(describe(a), where(a.shape), describe(b), where(b.shape))
                           .arg(shared, 0, 'f', 1);
        }
    }
    return out;
}
