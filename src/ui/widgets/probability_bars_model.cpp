/*
 * Keeps a set of real amplitudes normalized and provides the texts and layout for their bars.
 * normalize_via_orvane has the engine scale the amplitudes and reads amplitudes, probabilities and
 * ket from that one system, so the three agree. rescale fits the other amplitudes to the moved one
 * and then goes the same way.
 */
#include "ui/widgets/probability_bars_model.h"

#include "engine/orvane_system.h"
#include "ui/widget_kit/kit_ket_text.h"
#include "ui/widget_kit/kit_extras.h"
#include "ui/widget_kit/widget_kit.h"

#include <algorithm>
#include <cmath>

namespace ProbabilityBarsModel {
namespace {
// Limit for an amplitude's size in normalize_via_orvane, but for a sum of squares in rescale.
constexpr double TINY = 1e-12;
}

QStringList labels_from(const QStringList& given) {
    return KitExtras::usable_labels(given) ? given : DEFAULT_LABELS;
}

// The result has one entry for each label: surplus values are dropped, and missing or non-finite
// ones become 0.
std::vector<double> amplitudes_for(const QStringList& labels, const std::vector<double>& given) {
    std::vector<double> a(std::size_t(labels.size()), 0.0);
    for (std::size_t i = 0; i < std::min(a.size(), given.size()); ++i)
        a[i] = KitExtras::finite_or(given[i], 0.0);
    return a;
}

Normalized normalize_via_orvane(const QStringList& labels, const std::vector<double>& amplitudes) {
    // A state of zeros has no length to scale by, so the first outcome gets amplitude 1 instead:
    // 0, 0, 0 becomes 1, 0, 0.
    const bool all_zero =
        std::none_of(amplitudes.begin(), amplitudes.end(), [](double a) { return std::abs(a) > TINY; });
    std::vector<StateEntry> entries;
    entries.reserve(std::size_t(labels.size()));
    for (int i = 0; i < labels.size(); ++i)
        entries.push_back(
            {{labels[i].toStdString()}, all_zero && i == 0 ? 1.0 : amplitudes[std::size_t(i)], 0.0});

    OrvaneSystem sys;
    sys.add_property("s", KitExtras::to_std(labels));
    sys.set_state(entries);
    sys.normalize();

    Normalized n;
    const std::vector<Marginal> marginals = sys.marginals("s");
    for (const QString& label : labels) {
        n.probabilities.push_back(KitExtras::marginal_of(marginals, label));
        n.amplitudes.push_back(WidgetKit::amplitude_of(sys, {label.toStdString()}).x());
    }
    n.ket = WidgetKit::ket_text(sys);
    return n;
}

Normalized rescale(const QStringList& labels, const std::vector<double>& amplitudes, int k, double v) {
    std::vector<double> a = amplitudes;
    // An index outside the list moves nothing; the amplitudes are just normalized.
    if (k < 0 || std::size_t(k) >= a.size())
        return normalize_via_orvane(labels, a);
    double rest = 0.0;
    const std::size_t moved = std::size_t(k);
    for (std::size_t i = 0; i < a.size(); ++i)
        if (i != moved)
            rest += a[i] * a[i];
    // The squares of the others must add up to this. Moving the first of 0.6 and 0.8 to 0.8 gives
    // target 0.36 and rest 0.64, so the second is multiplied by 0.75 and becomes 0.6. The lower
    // bound keeps the root real when v lies beyond ±1.
    const double target = std::max(0.0, 1.0 - v * v);
    a[moved] = v;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (i == moved)
            continue;
        // Scaling keeps the signs and ratios of the others. When they are all near zero there is
        // no ratio to keep, so they share the target equally: 1, 0, 0 with the first moved to 0.6
        // gives the others about 0.566 each.
        if (rest > TINY)
            a[i] *= std::sqrt(target / rest);
        else
            a[i] = std::sqrt(target / double(a.size() - 1));
    }
    return normalize_via_orvane(labels, a);
}

QString slider_caption(const QString& label) { return "amplitude of " + WidgetKit::ket(label); }

QString norm_text(const std::vector<double>& probabilities) {
    QStringList terms;
    double sum = 0.0;
    for (double p : probabilities) {
        terms << WidgetKit::fmt_num(p, 3);
        // Adds the unrounded values, so the total can differ from the sum of the printed terms.
        sum += p;
    }
    return QString("Σ amplitude² = %1 = %2").arg(terms.join(" + "), WidgetKit::fmt_num(sum, 3));
}

QString bar_probability_text(double amplitude, double probability) {
    return WidgetKit::fmt_num(std::abs(amplitude), 3) + "² = " + WidgetKit::fmt_pct(probability);
}

double Geometry::bar_x(int i) const { return LEFT + GAP + i * (bar_width + GAP); }

Geometry geometry(double width, double height, int count) {
    // Keeps the division below valid when there are no outcomes.
    const int n = std::max(1, count);
    Geometry g;
    // n bars have n + 1 gaps around them. Below MIN_BAR the bars stop shrinking and would run past
    // the width, which the caller prevents by zooming.
    g.bar_width = std::max(MIN_BAR, (width - LEFT - GAP * (n + 1)) / n);
    const double band = (height - 26.0 - 46.0) * 0.5;
    g.zero_line = 26.0 + band / 2.0;
    g.scale = band / 2.0 - 4.0;
    g.baseline = height - 26.0;
    g.prob_height = height - 26.0 - (26.0 + band + 14.0);
    return g;
}

} // namespace ProbabilityBarsModel
