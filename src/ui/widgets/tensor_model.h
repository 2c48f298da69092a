#pragma once
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>

// The numbers, texts and geometry of the tensor widget, without a window.
namespace TensorModel {

inline const QStringList DEFAULT_LEFT{"↔", "↕"};
inline const QStringList DEFAULT_RIGHT{"A", "B"};
constexpr double DEFAULT_LEFT_ANGLE = 30.0;
constexpr double DEFAULT_RIGHT_ANGLE = 60.0;

// Exactly two labels: the given ones completed from (or cut to) the default pair; the default
// pair when the two would be equal, which the engine cannot tell apart.
QStringList pair_from(const QStringList& given, const QStringList& defaults);

struct Term {
    QStringList labels; // left label, right label
    double amplitude = 0.0;
    double probability = 0.0;
};

struct Values {
    double l[2] = {0.0, 0.0};
    double r[2] = {0.0, 0.0};
    QVector<Term> terms;
    QString ket_left, ket_right, ket_product;
    // The cell of left label i and right label j; zero when the product has no such term.
    Term cell(const QStringList& left, const QStringList& right, int i, int j) const;
};
Values compute(const QStringList& left, const QStringList& right, double theta, double phi);

QString heading(const QString& which, const QStringList& labels);
QString slider_caption(const QString& angle, const QStringList& labels);
QString product_line(const QStringList& left, const QStringList& right, const Values& v);
QString header_text(double amplitude, const QString& label);
QString term_text(const Term& t);
QString factors_text(double l, double r);

// The table: a row-header column 100 px wide, a header band from y 58, cells half of the rest.
QRectF table(const QSizeF& canvas);
QRectF cell_rect(const QSizeF& canvas, int i, int j);
QRectF probability_square(const QRectF& cell, double probability);

} // namespace TensorModel
