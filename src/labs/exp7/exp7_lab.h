#pragma once
#include "lab/entangled_slit.h"
#include "lab/slit_lab_base.h"

#include <optional>
#include <vector>

// Detecting, but not recording: the delayed-choice set-up with a wall that can absorb the
// idler before D2 and a cable that connects D2 to the coincidence counter. With the wall in
// the idler never reaches D2; with the cable unplugged it does, and D2's own channel counts it,
// but the counter hears nothing from D2. Either way there are no coincidences, and the singles
// on D1 show no fringes: the which-way information still exists.
class Exp7Lab final : public SlitLabBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Exp7Lab)
public:
    static constexpr double DISTANCE_M = 0.36;

    Exp7Lab(const ScreenContext& context, const QString& chapter_id);

    const EntangledSlit& rig() const { return m_rig; }

    bool plugged() const;

    // The slit lab's result; with D2 unplugged its coincidence profile is all zero over the same
    // positions (the scale stays as computed).
    QVariantMap _finish(const OrvaneSystem& system, const LabContext& ctx) override;
    // A profile over `ys` that is zero everywhere, from the engine: none when it gives none.
    static std::optional<OrvaneProfile> zero_profile(const OrvaneScreen& geometry,
                                                     const std::vector<double>& ys);

protected:
    void build() override;
    void on_rebuilt(const QList<Snapshot>& snapshots, const QVariantMap& result) override;

private:
    EntangledSlit m_rig{*this};
    struct Configuration {
        bool wall = false;
        bool plugged = true;
        double p2_angle = 90.0;
        int data_set = 0;
    };
    // The wall, D2's cable, P2 and the data set, silently.
    void configure(const Configuration& c);
};
