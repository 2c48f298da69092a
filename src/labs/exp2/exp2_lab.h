#pragma once
#include "lab/slit_lab_base.h"

namespace Optics {
class BeamSplitterCube;
class Laser;
} // namespace Optics

// The single and double slit: an infrared laser at 808 nm, made diagonal by a beam-splitter
// cube and a half-wave plate, through a mask with two slits onto a scanning single-photon
// detector. Presets cover either slit and choose the matching measured data set.
class Exp2Lab final : public SlitLabBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Exp2Lab)
public:
    static constexpr double WAVELENGTH_NM = 808.0;
    static constexpr double POWER = 3000.0; // photons/s
    static constexpr double DISTANCE_M = 0.5;

    Exp2Lab(const ScreenContext& context, const QString& chapter_id);

    Optics::Laser* laser() const { return m_laser; }
    Optics::BeamSplitterCube* cube() const { return m_cube; }

protected:
    void build() override;
    void on_rebuilt(const QList<Snapshot>& snapshots, const QVariantMap& result) override;

private:
    void add_mask_preset(const QString& text, const QString& mode, int data_set, const QString& tooltip);

    Optics::Laser* m_laser = nullptr;
    Optics::BeamSplitterCube* m_cube = nullptr;
};
