/*
 * Collects the numbers and curves of one rebuild in two lists and flattens the numbers into key
 * and text pairs for an export. A fit that succeeded becomes one shown value and several hidden
 * ones, which header() picks up like other numbers. Adding only appends, so without clear() the
 * values of the last rebuild stay in front and find() returns them first.
 */
#include "lab_model/lab_results.h"

namespace {

// Ten significant digits drop binary rounding noise: 0.1 + 0.2 is written as 0.3.
QString number(double v) { return QString::number(v, 'g', 10); }

} // namespace

void LabResults::clear() {
    m_values.clear();
    m_series.clear();
}

void LabResults::add(Value value) { m_values.append(std::move(value)); }

void LabResults::add_fit(Value line, const std::optional<Fit>& fit) {
    line.kind = Kind::Fit;
    // Copied because `line` is moved away below, while the hidden values still need its label.
    const QString label = line.label;
    if (fit) {
        line.value = fit->visibility;
        line.uncertainty = fit->visibility_sigma;
        line.key = label + QStringLiteral(" visibility");
    }
    add(std::move(line));
    // Without a fit the line stays in the list with its text, for instance the reason there is
    // none.
    if (!fit)
        return;
    const auto hidden = [&](const QString& what, double v) {
        add({.label = label + u' ' + what, .value = v, .kind = Kind::Fit, .look = Look::Hidden});
    };
    hidden(QStringLiteral("predicted visibility"), fit->predicted);
    hidden(QStringLiteral("chi2"), fit->chi2);
    hidden(QStringLiteral("dof"), fit->dof);
    hidden(QStringLiteral("p-value"), fit->p_value);
}

void LabResults::add_series(Series series) { m_series.append(std::move(series)); }

const LabResults::Value* LabResults::find(const QString& label) const {
    // The test for an empty key keeps a search for an empty text from matching each value without
    // a key.
    for (const Value& v : m_values)
        if (v.label == label || (!v.key.isEmpty() && v.key == label))
            return &v;
    return nullptr;
}

QString LabResults::number_key(const Value& value) {
    const QString key = value.key.isEmpty() ? value.label : value.key;
    return value.unit.isEmpty() ? key : key + QStringLiteral(" (") + value.unit + u')';
}

QList<QPair<QString, QString>> LabResults::header() const {
    QList<QPair<QString, QString>> out;
    for (const Value& v : m_values) {
        if (!v.value)
            continue;
        out.append({number_key(v), number(*v.value)});
        if (v.uncertainty) {
            const QString key = v.key.isEmpty() ? v.label : v.key;
            out.append({key + QStringLiteral(" uncertainty") +
                            (v.unit.isEmpty() ? QString() : QStringLiteral(" (") + v.unit + u')'),
                        number(*v.uncertainty)});
        }
    }
    // A second pass, so that the texts follow all the numbers. A value with both a number and a
    // text appears in both passes.
    for (const Value& v : m_values)
        if ((v.look == Look::Row || v.look == Look::Line) && !v.text.isEmpty())
            out.append({v.label, v.text});
    return out;
}
