#pragma once
#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

class OrvaneSystem;

// The engine numbers, texts, map geometry and drag rule of the coincidence map, without a window.
namespace CoincidenceModel {

constexpr double GRID_STEP = 5.0;
constexpr int GRID_N = 37; // 180 ÷ 5 + 1 values per angle

// A Bell pair |Φ⁺⟩ with polarizers at a (signal) and b (idler).
OrvaneSystem pair(double a, double b);
// The pair before the polarizers.
OrvaneSystem bare_pair();

// Joint probabilities of the grid, row by row: β (row j) then α (column i), at 5° steps.
std::vector<double> grid();

struct Values {
    double joint = 0.0, alone_alpha = 0.0, alone_beta = 0.0;
    QString ket;
};
Values compute(double alpha, double beta);

QString joint_text(double alpha, double beta, double joint);
QString alone_text(const Values& v);
QString pill_text(double alpha, double beta, double joint);

// The map square for a canvas W × H.
QRectF map_rect(const QSizeF& canvas);
// The map square grown by 10 px on every side: where a press starts a drag.
bool grabs(const QSizeF& canvas, QPointF p);
// Whole degrees in 0 … 180 (180 included) for a point on or off the map.
QPointF angles_at(const QSizeF& canvas, QPointF p);
QPointF point_of(const QSizeF& canvas, double alpha, double beta);
// Where the pill of the current point starts, relative to the point.
QPointF pill_offset(const QSizeF& canvas, QPointF point);
bool has_color_scale(const QSizeF& canvas);

QColor heat_color(double p);
// One pixel per grid value, rows from β = 180 at the top to β = 0 at the bottom, so that drawn
// over the map with a cell's half margin it puts every value on its own grid point.
QImage heat_image(const std::vector<double>& grid);
// Where heat_image goes for a map square: one cell wider than the square on every side.
QRectF heat_target(const QRectF& map);

} // namespace CoincidenceModel
