#pragma once
#include "lab/apparatus.h"

#include <string>
#include <vector>

namespace Optics {

// A single-photon counting module. Each rebuild stores the probability that a photon reaches it
// (ctx.pol and every `extra_alive` property alive); the state is not changed.
class Detector final : public Apparatus {
    Q_OBJECT
public:
    // The cable to the coincidence counter, a parameter a lab may give a detector: unplugged, it
    // still counts its own clicks but the counter hears none of them.
    static inline const QString PLUGGED = QStringLiteral("plugged");

    explicit Detector(const QString& label = QStringLiteral("D1"));

    double last_probability = 0.0;
    // Further properties that must be alive for a click ("idler_path" behind a wall).
    std::vector<std::string> extra_alive;

    void apply(OrvaneSystem& system, const LabContext& ctx) override;
    bool is_detector() const override;
    // "D1 · 50 %".
    QString summary() const override;
};

} // namespace Optics
