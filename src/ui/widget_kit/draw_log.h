#pragma once
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

class QPainter;

// What the widget kit's drawing helpers put on a surface, recorded while a log is open: the
// box of every text and pill and the outline of every arrow, in the surface's own coordinates
// (the painter's transform applied). It lets a test see what a reader sees: a label on top of
// another label or across an arrow, a text cut off at the surface's edge, or one too small to
// read. Nothing is recorded while no log is open.
class DrawLog final {
public:
    struct Item {
        enum class Kind { Text, Pill, Arrow };
        Kind kind = Kind::Text;
        const void* surface = nullptr; // the paint device drawn on
        QRectF surface_rect;           // its rectangle, empty when unknown
        QPolygonF shape;               // the text's ink box, the pill's box or the arrow's outline
        QString text;                  // the text shown; empty for an arrow
        double pixel_size = 0.0;       // the text's size on the surface, scale included
    };

    // Opens the log; the helpers record into it until it is destroyed. One log at a time.
    DrawLog();
    ~DrawLog();
    DrawLog(const DrawLog&) = delete;
    DrawLog& operator=(const DrawLog&) = delete;

    // The open log, or none.
    static DrawLog* current();

    // Called by the helpers: `box` in the painter's coordinates.
    static void text(QPainter& c, const QRectF& box, const QString& s, double pixel_size, bool pill);
    static void arrow(QPainter& c, const QPolygonF& outline);

    const std::vector<Item>& items() const { return m_items; }
    void clear() { m_items.clear(); }

    // Every fault among `items`, one line each: two texts (or pills) whose boxes overlap, a
    // text over an arrow, a text reaching outside its surface, a text smaller than `min_size`
    // px. Overlaps smaller than `tolerance` px² (antialiased edges touching) do not count.
    static QStringList faults(const std::vector<Item>& items, double min_size = MIN_TEXT_SIZE,
                              double tolerance = 1.0);

    static constexpr double MIN_TEXT_SIZE = 10.0;

private:
    std::vector<Item> m_items;
};
