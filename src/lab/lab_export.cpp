#include "lab/lab_export.h"

#include "engine/orvane_system.h"
#include "lab/lab_base.h"
#include "lab/lab_hud.h"
#include "lab/lab_hud_results.h"
#include "lab/lab_setup_apply.h"
#include "lab/optics/scanning_detector.h"
#include "lab/slit_lab_base.h"
#include "ui/widgets/pattern_plot.h"

#include <QRegularExpression>

namespace LabExport {

namespace {

QString field(const QString& text) {
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n'))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString number(double v) { return QString::number(v, 'g', 10); }

// Header lines stay one line each.
QString one_line(QString text) {
    text.replace(u'\n', u' ');
    return text.simplified();
}

} // namespace

QList<const PatternPlot*> plots(const LabBase& lab) {
    QList<const PatternPlot*> out;
    if (!lab.hud())
        return out;
    for (const PatternPlot* plot : lab.hud()->results()->findChildren<PatternPlot*>())
        if (!plot->isHidden())
            out.append(plot);
    return out;
}

QString unit_of(const QString& caption) {
    static const QRegularExpression in_parentheses(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    if (const QRegularExpressionMatch m = in_parentheses.match(caption); m.hasMatch())
        return m.captured(1).trimmed();
    QString unit = caption;
    unit.remove(u' ');
    return unit;
}

Table collect(const LabBase& lab, const QDateTime& when) {
    Table t;
    const LabSetup setup = LabSetupApply::capture(lab);
    const QString engine = QString::fromStdString(OrvaneSystem::engine_version());
    t.header = {{QStringLiteral("lab"), lab.chapter_id},
                {QStringLiteral("link"), setup.link()},
                {QStringLiteral("date"), when.toUTC().toString(Qt::ISODate)},
                {QStringLiteral("engine"),
                 QStringLiteral("orvane ") + (engine.isEmpty() ? QStringLiteral("none") : engine)},
                {QStringLiteral("counting time (s)"), number(lab.acquisition().time())}};
    t.header.append(lab.export_values());
    if (lab.hud())
        for (const auto& [key, value] : lab.hud()->results()->rows())
            t.header.append({one_line(key), one_line(value)});
    const QString data = lab.data_label();
    if (!data.isEmpty())
        t.header.append({QStringLiteral("lab data"), data});

    for (const Optics::ChannelCount& c : lab.acquisition().counts())
        t.rows.append({QStringLiteral("count"), c.name, lab.acquisition().time(), QStringLiteral("s"),
                       double(c.count), QStringLiteral("counts")});

    if (const auto* slit = qobject_cast<const SlitLabBase*>(&lab); slit && !slit->scan_points().isEmpty()) {
        const bool coincidences = slit->slit_result() && slit->slit_result()->coincidence;
        const QString per_step = QStringLiteral("counts in %1 s").arg(number(slit->scan_dwell()));
        const QString scanner = slit->scanner() ? slit->scanner()->label : QStringLiteral("D1");
        for (const ScanPoint& p : slit->scan_points()) {
            t.rows.append(
                {QStringLiteral("scan"), scanner, p.x_mm, QStringLiteral("mm"), double(p.n), per_step});
            if (coincidences)
                t.rows.append({QStringLiteral("scan"), SlitLabBase::COINCIDENCE_CHANNEL, p.x_mm,
                               QStringLiteral("mm"), double(p.nc), per_step});
        }
    }

    for (const PatternPlot* plot : plots(lab)) {
        const QString x_unit = unit_of(plot->x_label);
        const QString y_unit = unit_of(plot->y_label);
        const QString prefix = plot->title.isEmpty() ? QString() : plot->title + QStringLiteral(": ");
        for (const PatternPlot::Series& s : plot->series) {
            // Marker lines (where the detector stands) are no data.
            if (s.xs.size() == 2 && s.dashed && s.xs[0] == s.xs[1])
                continue;
            const size_t n = std::min(s.xs.size(), s.ys.size());
            for (size_t i = 0; i < n; ++i)
                t.rows.append(
                    {QStringLiteral("prediction"), prefix + s.name, s.xs[i], x_unit, s.ys[i], y_unit});
        }
        for (const PatternPlot::PointSet& set : plot->points) {
            // The user's own scan is written above, as counted.
            if (set.name == QStringLiteral("your scan"))
                continue;
            const QString name = set.name == QStringLiteral("lab data") && !data.isEmpty() ? data : set.name;
            const size_t n = std::min(set.xs.size(), set.ys.size());
            for (size_t i = 0; i < n; ++i)
                t.rows.append({QStringLiteral("data"), prefix + name, set.xs[i], x_unit, set.ys[i], y_unit});
        }
    }
    return t;
}

QByteArray to_csv(const Table& table) {
    QString out = QStringLiteral("# Orlamund lab export\n");
    for (const auto& [key, value] : table.header)
        out += QStringLiteral("# %1: %2\n").arg(one_line(key), one_line(value));
    out += QString::fromLatin1(COLUMNS) + u'\n';
    for (const Row& r : table.rows)
        out += QStringList{field(r.kind),   field(r.series), number(r.x),
                           field(r.x_unit), number(r.y),     field(r.y_unit)}
                   .join(u',') +
               u'\n';
    return out.toUtf8();
}

QString file_stem(const LabBase& lab, const QDateTime& when) {
    return QStringLiteral("orlamund-%1-%2")
        .arg(lab.chapter_id, when.toString(QStringLiteral("yyyy-MM-dd-HHmm")));
}

} // namespace LabExport
