#pragma once
#include "lab/entangled_slit.h"
#include "lab/slit_lab_base.h"

// Entangled photons at the polarized double slit: the signal through the marked slits to the
// scanning detector D1, the idler straight to D2. Singles and coincidences for bare slits,
// marked slits, and marked slits with the eraser on the signal, which cannot bring the fringes
// back because the which-way information lives in the idler.
class Exp5Lab final : public SlitLabBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Exp5Lab)
public:
    static constexpr double DISTANCE_M = 0.43;

    Exp5Lab(const ScreenContext& context, const QString& chapter_id);

    const EntangledSlit& rig() const { return m_rig; }

protected:
    void build() override;
    void on_rebuilt(const QList<Snapshot>& snapshots, const QVariantMap& result) override;

private:
    EntangledSlit m_rig{*this};
    struct Configuration {
        bool films = false; // both in or both out
        bool eraser = false;
        int data_set = 0;
    };
    // The films, the eraser and the data set, silently.
    void configure(const Configuration& c);
};
