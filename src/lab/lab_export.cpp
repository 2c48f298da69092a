/*
 * Gathers a lab's counts and result series into one flat table and turns that table into CSV text.
 * collect() reads the lab once and fills the header and rows; to_csv() needs only the finished
 * table, so the text can be made without the lab. plots() and file_stem() stand beside that path
 * and share no state with it.
 */
#include "lab/lab_export.h"

#include "engine/orvane_system.h"
#include "lab/lab_base.h"
#include "lab/lab_hud.h"
#include "lab/lab_hud_results.h"
#include "lab/lab_setup_apply.h"
#include "ui/widget_kit/pattern_plot.h"

namespace LabExport {

namespace {

// Inner quotes are doubled and the whole is quoted, so a"b,c is written as "a""b,c". Other text
// goes out bare.
QString field(const QString& text) {
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n'))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// Ten significant digits, with an exponent for large values: 1e12 gives 1e+12.
QString number(double v) { return QString::number(v, 'g', 10); }

QString kind_name(LabResults::SeriesKind kind) {
    switch (kind) {
    case LabResults::SeriesKind::Scan:
        return QStringLiteral("scan");
    case LabResults::SeriesKind::Data:
        return QStringLiteral("data");
    case LabResults::SeriesKind::Prediction:
        break;
    }
    return QStringLiteral("prediction");
}

// Header lines stay one line each.
QString one_line(QString text) {
    text.replace(u'\n', u' ');
    return text.simplified();
}

} // namespace

// isHidden() is true only for a plot that was itself hidden, so plots still count while a parent
// is off screen. Empty without a HUD.
QList<const PatternPlot*> plots(const LabBase& lab) {
    QList<const PatternPlot*> out;
    if (!lab.hud())
        return out;
    for (const PatternPlot* plot : lab.hud()->results()->findChildren<PatternPlot*>())
        if (!plot->isHidden())
            out.append(plot);
    return out;
}

// Count rows share one x, the counting time. A series stops at the shorter of its two lists: 5 xs
// with 4 ys give 4 rows.
Table collect(const LabBase& lab, const QDateTime& when) {
    Table t;
    const LabSetup setup = LabSetupApply::capture(lab);
    const QString engine = QString::fromStdString(OrvaneSystem::engine_version());
    t.header = {{QStringLiteral("lab"), lab.chapter_id},
                {QStringLiteral("link"), setup.link()},
                {QStringLiteral("date"), when.toUTC().toString(Qt::ISODate)},
                {QStringLiteral("engine"),
                 QStringLiteral("orvane ") + (engine.isEmpty() ? QStringLiteral("none") : engine)},
                {QStringLiteral("counting time (s)"), number(lab.counting().acquisition().time())}};
    t.header.append(lab.results().header());
    const QString data = lab.data_label();
    if (!data.isEmpty())
        t.header.append({QStringLiteral("lab data"), data});

    for (const Optics::ChannelCount& c : lab.counting().acquisition().counts())
        t.rows.append({QStringLiteral("count"), c.name, lab.counting().acquisition().time(),
                       QStringLiteral("s"), double(c.count), QStringLiteral("counts")});
    // The scan as counted first, then each plot's curves and points.
    for (const bool scans : {true, false})
        for (const LabResults::Series& s : lab.results().series())
            if ((s.kind == LabResults::SeriesKind::Scan) == scans)
                for (size_t i = 0; i < s.xs.size() && i < s.ys.size(); ++i)
                    t.rows.append({kind_name(s.kind), s.name, s.xs[i], s.x_unit, s.ys[i], s.y_unit});
    return t;
}

QByteArray to_csv(const Table& table) {
    QString out = QStringLiteral("# Orlamund lab export\n");
    for (const auto& [key, value] : table.header)
        out += QStringLiteral("# %1: %2\n").arg(one_line(key), one_line(value));
    // The fields of each row below must keep the order of COLUMNS.
    out += QString::fromLatin1(COLUMNS) + u'\n';
    for (const Row& r : table.rows)
        out += QStringList{field(r.kind),   field(r.series), number(r.x),
                           field(r.x_unit), number(r.y),     field(r.y_unit)}
                   .join(u',') +
               u'\n';
    return out.toUtf8();
}

// Uses the time zone of `when` as given, while the header's date is converted to UTC. Two exports
// within one minute get the same stem.
QString file_stem(const LabBase& lab, const QDateTime& when) {
    return QStringLiteral("orlamund-%1-%2")
        .arg(lab.chapter_id, when.toString(QStringLiteral("yyyy-MM-dd-HHmm")));
}

} // namespace LabExport
