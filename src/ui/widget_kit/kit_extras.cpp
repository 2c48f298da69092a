/*
 * Shared helpers for widget code: some prepare labels and numbers for use, the others fit text,
 * pills, check boxes and rows of controls into a limited width. The fitting helpers measure
 * through WidgetKit::text_size, except for the line breaking, which measures with the font as
 * passed in. They are free functions without shared state; the check box helper keeps its one
 * remembered value on the box itself.
 */
#include "ui/widget_kit/kit_extras.h"

#include "engine/orvane_types.h"
#include "ui/widget_kit/kit_drawing.h"
#include "ui/widget_kit/widget_kit.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QSet>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace KitExtras {

std::vector<std::string> to_std(const QStringList& labels) {
    std::vector<std::string> out;
    out.reserve(std::size_t(labels.size()));
    for (const QString& l : labels)
        out.push_back(l.toStdString());
    return out;
}

Query alive(std::vector<std::string> names) { return Query{.alive = std::move(names)}; }

double marginal_of(const std::vector<Marginal>& marginals, const QString& label) {
    const std::string l = label.toStdString();
    for (const Marginal& m : marginals)
        if (m.label == l)
            return m.probability;
    return 0.0;
}

bool usable_labels(const QStringList& labels) {
    if (labels.isEmpty() || labels.size() > MAX_PAGE_LABELS)
        return false;
    QSet<QString> seen;
    for (const QString& l : labels) {
        if (l.isEmpty() || seen.contains(l))
            return false;
        seen.insert(l);
    }
    return true;
}

double wrap(double x, double period, double fallback) {
    // Tested first because infinity and NaN have no remainder to wrap.
    return std::isfinite(x) ? WidgetKit::wrap(x, period) : fallback;
}

double finite_or(double x, double fallback) { return std::isfinite(x) ? x : fallback; }

// Call this after the last control is added, since the stretch takes its place at the end of the
// layout at that moment. A panel without a box layout is left as it is.
void end_panel(QWidget* panel) {
    if (auto* box = qobject_cast<QBoxLayout*>(panel->layout()))
        box->addStretch(1);
}

Zoom zoom_to_fit(const QSizeF& canvas, double min_width) {
    if (canvas.width() >= min_width || canvas.width() <= 0.0)
        return {1.0, canvas};
    // A canvas 300 × 200 with min_width 400 gives factor 0.75 and a layout size of 400 × 266.7,
    // which scales back to exactly 300 × 200.
    const double factor = canvas.width() / min_width;
    return {factor, canvas / factor};
}

int fitted_size(const QFont& font, const QString& s, int size, double width, int min_size) {
    int fitted = size;
    while (fitted > min_size && WidgetKit::text_size(font, s, fitted).width() > width)
        --fitted;
    return fitted;
}

QString first_fitting(const QFont& font, int size, double width, const QStringList& choices) {
    for (const QString& s : choices)
        if (WidgetKit::text_size(font, s, size).width() <= width)
            return s;
    return choices.isEmpty() ? QString() : choices.last();
}

void share_row(const QList<QWidget*>& widgets, int row_width, int spacing, int full_width) {
    if (widgets.isEmpty())
        return;
    const int n = int(widgets.size());
    // Two widgets 10 px apart in a row of 200 px get (200 − 10) / 2 = 95 px each, unless
    // full_width is less. Null entries are skipped below but still count in n, so they keep their
    // share.
    const int share = std::min(full_width, (row_width - spacing * (n - 1)) / n);
    for (QWidget* w : widgets)
        if (w)
            w->setMinimumWidth(std::max(0, share));
}

QString elided_lines(const QFont& font, const QString& s, int width, int lines) {
    const QFontMetricsF metrics(font);
    QStringList out;
    QString current;
    const QStringList words = s.split(' ');
    int i = 0;
    for (; i < words.size(); ++i) {
        const QString candidate = current.isEmpty() ? words[i] : current + ' ' + words[i];
        // The first word of a line is accepted even when it is too wide, otherwise the loop could
        // never place it; elidedText cuts it afterwards.
        if (current.isEmpty() || metrics.horizontalAdvance(candidate) <= width) {
            current = candidate;
            continue;
        }
        // The last allowed line is full. Breaking here leaves i on the first word that found no
        // place, which is how the code below knows that text remains.
        if (int(out.size()) + 1 == lines)
            break;
        out << metrics.elidedText(current, Qt::ElideRight, width);
        current = words[i];
    }
    const bool more = i < words.size();
    // The appended ellipsis may itself overflow the line; elidedText then shortens the text
    // further and ends it with its own.
    out << metrics.elidedText(more ? current + " …" : current, Qt::ElideRight, width);
    return out.join('\n');
}

void pill_within(QPainter& c, const QFont& font, QPointF pos, const QString& s, int size, const QColor& color,
                 const QSizeF& area) {
    const QSizeF m = WidgetKit::text_size(font, s, size);
    WidgetKit::pill(c, font,
                    WidgetKit::clamped_pill_position(pos, m.width(), m.height(), area.width(), area.height()),
                    s, size, color);
}

void fit_check(QCheckBox* box, int width) {
    if (!box)
        return;
    static const char* ORIGINAL = "kit_extras_sheet";
    // The sheet is stored on the first call only. Later calls start from it, so font rules do not
    // pile up and the text can grow again when the width does.
    if (!box->property(ORIGINAL).isValid())
        box->setProperty(ORIGINAL, box->styleSheet());
    const QString sheet = box->property(ORIGINAL).toString();
    // The stored sheet has to be back in force and polished before measuring, or box->font() would
    // still reflect an earlier reduction.
    box->setStyleSheet(sheet);
    box->ensurePolished();
    // The indicator and its spacing take about 32 px of the row.
    const int size = fitted_size(box->font(), box->text(), WidgetKit::FONT_TEXT, width - 32, 10);
    box->setStyleSheet(
        size == WidgetKit::FONT_TEXT ? sheet : sheet + QString(" QCheckBox { font-size: %1px; }").arg(size));
}

QColor lighten(const QColor& color, double amount) {
    // Moves each channel by a fraction of its distance to 1: 0.2 with amount 0.5 becomes 0.2 + 0.8
    // · 0.5 = 0.6.
    const auto mix = [amount](float c) { return float(c + (1.0 - c) * amount); };
    return QColor::fromRgbF(mix(color.redF()), mix(color.greenF()), mix(color.blueF()), color.alphaF());
}

} // namespace KitExtras
