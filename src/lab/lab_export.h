#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

class LabBase;
class PatternPlot;

// The data of a lab as CSV, from its results: a header of "# key: value" comment lines (the
// lab, its set-up link, the date, the engine version, the result values and rows), then one table
// with the columns kind, series, x, x_unit, y, y_unit. Kinds: "count" (a channel's count, x the
// counting time), "scan" (the last detector scan, counts per step), "prediction" (the curves of
// the plots) and "data" (the points of the plots; their series says when they are simulated).
namespace LabExport {

struct Row {
    QString kind;
    QString series;
    double x = 0.0;
    QString x_unit;
    double y = 0.0;
    QString y_unit;
};

struct Table {
    QList<QPair<QString, QString>> header;
    QList<Row> rows;
};

static constexpr char COLUMNS[] = "kind,series,x,x_unit,y,y_unit";

// The plots the results panel shows now, top to bottom.
QList<const PatternPlot*> plots(const LabBase& lab);

Table collect(const LabBase& lab, const QDateTime& when);
QByteArray to_csv(const Table& table);

// The file name offered for a lab's exports: "orlamund-exp1-2024-05-01-1230".
QString file_stem(const LabBase& lab, const QDateTime& when);

} // namespace LabExport
