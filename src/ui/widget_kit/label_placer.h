#pragma once
#include <QFont>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

// Finds room for the labels of one drawing: what is drawn already (texts, arrows) is marked
// taken, and each label goes to the first of its candidate places where it stays inside the
// drawing and touches nothing taken, or else to the place where it covers least. Positions are
// text baselines, as the kit's text helpers take them.
class LabelPlacer final {
public:
    explicit LabelPlacer(QSizeF area, double margin = 2.0);

    void take(const QPolygonF& shape);
    void take(const QRectF& box) { take(QPolygonF(box)); }
    // The outline the kit draws for an arrow from `from` to `to`.
    void take_arrow(QPointF from, QPointF to, double width, double head);
    // Marks a text drawn with its baseline starting at `pos`.
    void take_text(const QFont& font, QPointF pos, const QString& s, int size);

    // The baseline of `s` at the first free candidate (the best one when none is free), marked
    // taken. A pill's box is its text's box grown as WidgetKit::pill draws it.
    QPointF place(const QFont& font, const QString& s, int size, const std::vector<QPointF>& candidates,
                  bool pill = false);

    // `s` at `first` when that is free, else at the first free place of rings of eight around
    // `anchor`, ever farther out (the best place when none is free).
    QPointF place_near(const QFont& font, const QString& s, int size, QPointF first, QPointF anchor,
                       bool pill = false);
    // Marks a band of `lines` text lines of `size` px with its first baseline at `y`, across the
    // drawing (`upward` for lines that stack upwards, as a bottom hint does).
    void take_lines(double y, int lines, int size, bool upward = false);

    // Eight places around `anchor`, `gap` px clear of it, starting with `first` (the right, then
    // counterclockwise: 0 right, 1 upper right, 2 above … 7 lower right) for a text w by h.
    static std::vector<QPointF> around(QPointF anchor, double gap, double w, double h, int first = 0);

private:
    QRectF box_of(const QFont& font, QPointF pos, const QString& s, int size, bool pill) const;
    double covered(const QRectF& box) const;

    QRectF m_area;
    double m_margin;
    std::vector<QPolygonF> m_taken;
};
