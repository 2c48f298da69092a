#pragma once
#include "lab/entangled_slit_lab.h"

// Entangled photons at the polarized double slit: the signal through the marked slits to the
// scanning detector D1, the idler straight to D2. Singles and coincidences for bare slits,
// marked slits, and marked slits with the eraser on the signal, which cannot bring the fringes
// back because the which-way information lives in the idler.
class Exp5Lab final : public EntangledSlitLab {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Exp5Lab)
public:
    static constexpr double DISTANCE_M = 0.43;

    Exp5Lab(const ScreenContext& context, const QString& chapter_id, QWidget* parent = nullptr);

protected:
    void build() override;
    void on_rebuilt(const QList<Snapshot>& snapshots, const QVariantMap& result) override;

private:
    // Films in or out together, the eraser in or out, and the data set, silently.
    void configure(bool films, bool eraser, int data_set);
};
