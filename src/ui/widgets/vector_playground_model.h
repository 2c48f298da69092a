#pragma once
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>

// The numbers, texts, geometry and drag rule of the vector playground, without a window.
namespace VectorPlaygroundModel {

inline const QStringList MODES{"unit", "superposition", "projection", "basis_change"};
inline const QStringList MODE_TITLES{"Unit arrow", "Superposition (sum of arrows)", "Projection (components)",
                                     "Change of basis"};
inline const QStringList DEFAULT_LABELS{"A", "B"};
constexpr double DEFAULT_ANGLE = 60.0;
constexpr double DEAD_RADIUS = 3.0;
// Narrower canvases draw the same picture scaled down, so that its labels keep clear of each other.
constexpr double MIN_DRAWING_WIDTH = 300.0;

// Content values made usable: two or more labels the engine takes (else the defaults), θ wrapped
// into 0 … 360, a listed mode (else "unit").
QStringList labels_from(const QStringList& given);
double angle_from(double given);
QString mode_from(const QString& given);

struct Values {
    double c_a = 0.0, c_b = 0.0; // along the two basis states
    double p_a = 0.0, p_b = 0.0;
    double c_d = 0.0, c_e = 0.0; // along the diagonal directions at 45° and 135°
    QString ket, ket_diagonal;
};
Values compute(const QStringList& labels, double theta);

QString amplitude_text(const Values& v);
QString length_text(const Values& v);
QString probability_text(const QStringList& labels, const Values& v);
QString ket_line(const QString& mode, const Values& v);
QString footer_text(const QString& mode);

struct Geometry {
    QPointF origin;
    double radius = 0.0;
    QPointF tip, foot_x, foot_y;
};
Geometry geometry(const QSizeF& canvas, double c_a, double c_b);
// Baseline start of the "θ = …°" label beside the angle arc.
QPointF theta_label_at(const Geometry& g, double theta);
QString theta_label(double theta);
QPointF diagonal_d();
QPointF diagonal_e();

// The dragged angle: whole degrees in 0 … 360 (360 excluded); none inside the dead radius.
std::optional<double> pointer_angle(const QPointF& pointer, const QPointF& pivot);

} // namespace VectorPlaygroundModel
