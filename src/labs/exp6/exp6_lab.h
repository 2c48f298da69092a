#pragma once
#include "lab/entangled_slit.h"
#include "lab/slit_lab_base.h"

#include <QList>
#include <QPair>
#include <QString>

// The delayed-choice quantum eraser: the entangled slit set-up with the slits marked and the
// idler polarizer P2 choosing the basis in which the idler is measured. At ±45° the
// coincidences show fringes (complementary ones for the two signs), at 0° and 90° the idler
// tells the slit and the fringes vanish; the singles on D1 never change.
class Exp6Lab final : public SlitLabBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Exp6Lab)
public:
    static constexpr double DISTANCE_M = 0.32;

    Exp6Lab(const ScreenContext& context, const QString& chapter_id);

    const EntangledSlit& rig() const { return m_rig; }

    // "Coincidence law" and "Delayed choice" for P2 at γ degrees.
    static QList<QPair<QString, QString>> summary_rows(double gamma_deg);

protected:
    void build() override;
    void on_rebuilt(const QList<Snapshot>& snapshots, const QVariantMap& result) override;

private:
    EntangledSlit m_rig{*this};
    void add_basis_preset(const QString& text, double gamma, int data_set, const QString& tooltip);
};
