/*
 * Turns ideal channel rates into recorded ones through detector models. recorded() sends a single
 * through its own detector's model; a name that pair_of() can split goes through recorded_pairs()
 * with the ideal rates of both its singles. These are looked up in the ideal list, not among the
 * results, so the order of the channels does not matter and no rate passes a detector twice.
 */
#include "lab_model/realistic_counting.h"

namespace RealisticCounting {

namespace {

const QString PAIR_SEPARATOR = QStringLiteral("·");

double rate_of(const AcquisitionChannels& channels, const QString& name, double fallback) {
    for (const AcquisitionChannel& c : channels)
        if (c.name == name)
            return c.rate;
    return fallback;
}

} // namespace

QStringList pair_of(const QString& channel) {
    const QStringList parts = channel.split(PAIR_SEPARATOR);
    // "D1·" and "D1·D2·D3" give an empty list, and recorded() then treats such a channel as a
    // single.
    return parts.size() == 2 && !parts[0].isEmpty() && !parts[1].isEmpty() ? parts : QStringList{};
}

double recorded_pairs(const DetectorModel& first, const DetectorModel& second, double window_s,
                      double ideal_first, double ideal_second, double ideal_pairs) {
    const DetectorPair pair{first, second, window_s};
    return pair.measured(ideal_first, ideal_second, ideal_pairs).coincidences;
}

AcquisitionChannels recorded(const AcquisitionChannels& ideal, const Models& models, double window_s) {
    AcquisitionChannels out;
    out.reserve(ideal.size());
    for (const AcquisitionChannel& c : ideal) {
        const QStringList pair = pair_of(c.name);
        if (pair.isEmpty()) {
            out.append({c.name, models(c.name).measured_rate(c.rate)});
            continue;
        }
        // The pair's own rate stands in for a single that is not listed, since each pair puts at
        // least one photon on either detector.
        out.append({c.name, recorded_pairs(models(pair[0]), models(pair[1]), window_s,
                                           rate_of(ideal, pair[0], c.rate), rate_of(ideal, pair[1], c.rate),
                                           c.rate)});
    }
    return out;
}

std::vector<double> recorded_curve(const std::vector<double>& ideal, const DetectorModel& model) {
    std::vector<double> out;
    out.reserve(ideal.size());
    for (double rate : ideal)
        out.push_back(model.measured_rate(rate));
    return out;
}

} // namespace RealisticCounting
