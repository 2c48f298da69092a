#pragma once
#include "lab/slit_lab_base.h"

namespace Optics {
class Polarizer;
} // namespace Optics

// The polarized double slit: the double slit lit at 405 nm, a polarizer film on each slit that
// marks which slit a photon took (horizontal on A, vertical on B), and a third polarizer further
// on that can erase the marking. Presets turn the eraser and choose the matching data set.
class Exp3Lab final : public SlitLabBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Exp3Lab)
public:
    static constexpr double WAVELENGTH_NM = 405.0;
    static constexpr double POWER = 3000.0; // photons/s
    static constexpr double DISTANCE_M = 0.7;
    static constexpr double FILM_SIDE = 0.0045; // m off the axis, one film per slit

    Exp3Lab(const ScreenContext& context, const QString& chapter_id);

    Optics::Polarizer* pa() const { return m_pa; }
    Optics::Polarizer* pb() const { return m_pb; }
    Optics::Polarizer* p1() const { return m_p1; }

protected:
    void build() override;
    void on_rebuilt(const QList<Snapshot>& snapshots, const QVariantMap& result) override;

private:
    void add_eraser_preset(const QString& text, std::optional<double> angle, int data_set,
                           const QString& tooltip);

    Optics::Polarizer* m_pa = nullptr;
    Optics::Polarizer* m_pb = nullptr;
    Optics::Polarizer* m_p1 = nullptr;
};
