/*
 * Keeps both slits marked and lets P2's angle decide what the coincidences show. build() makes the
 * rig with a polarizer in the idler arm, lists the measured runs, adds a preset per angle through
 * add_basis_preset() and leaves the bench as the 45° preset would. After a rebuild, on_rebuilt()
 * reads the angle back from P2 itself, so the summary also follows an angle that no preset set.
 */
#include "labs/exp6/exp6_lab.h"

#include "lab/optics/polarizer.h"

#include <cmath>
#include <numbers>

namespace {

// Every row holds five acquisitions side by side: singles in columns 3, 6, 9, 12 and 15,
// coincidences in 5, 8, 11, 14 and 17; positions in column 2, 20 s per acquisition.
OverlayOption data_set(const char* name, const char* file, double centre_um, bool coincidences) {
    // The single count_col repeats the first entry of count_cols, 5 or 3, so the two have to
    // change together.
    return {.name = QString::fromUtf8(name),
            .file = QStringLiteral("data/lab/experiment-6/") + QString::fromUtf8(file),
            .pos_col = 2,
            .count_col = coincidences ? 5 : 3,
            .count_cols =
                coincidences ? std::vector<int>{5, 8, 11, 14, 17} : std::vector<int>{3, 6, 9, 12, 15},
            .window = 20.0,
            .centre_um = centre_um,
            .average = true,
            .target = coincidences ? QStringLiteral("coinc") : QStringLiteral("singles")};
}

} // namespace

Exp6Lab::Exp6Lab(const ScreenContext& context, const QString& chapter_id) : SlitLabBase(context, chapter_id) {
    setObjectName(QStringLiteral("Exp6Lab"));
}

QList<QPair<QString, QString>> Exp6Lab::summary_rows(double gamma_deg) {
    // The sine uses the exact angle, while the text shows γ rounded to whole degrees: 22.4° reads
    // as 22° beside sin 44.8° = 0.70, not the 0.69 of 22° itself. At 45° and −45° it gives 1.00
    // and −1.00, the two complementary fringe patterns.
    double s = std::sin(2.0 * gamma_deg * std::numbers::pi / 180.0);
    if (std::abs(s) < 1e-12) // sin 2γ at ±90° is a rounding error away from 0, never "-0.00"
        s = 0.0;
    return {
        {QStringLiteral("Coincidence law"), QStringLiteral("I ∝ 1 + sin(2γ) cos kΔ,  γ = %1° → sin 2γ = %2")
                                                .arg(std::lround(gamma_deg))
                                                .arg(s, 0, 'f', 2)},
        {QStringLiteral("Delayed choice"), QStringLiteral("P2 may be set after D1 has already clicked; the "
                                                          "sorted record changes, the D1 singles never do")}};
}

void Exp6Lab::build() {
    m_rig.build({.idler_polarizer = true, .slit_to_detector_m = DISTANCE_M});
    // Presets refer to these entries by their place, counted from 1: 45° takes 1, −45° takes 3, 0°
    // takes 4 and 90° takes 5. Entries 2 and 6, the singles, belong to no preset.
    set_overlays({data_set("P2 45° coincidences", "Data_45degre.csv", 18300.0, true),
                  data_set("P2 45° singles", "Data_45degre.csv", 18300.0, false),
                  data_set("P2 −45° coincidences", "Data_135deg.csv", 18450.0, true),
                  data_set("P2 0° coincidences", "Data_0deg.csv", 18450.0, true),
                  data_set("P2 90° coincidences", "Data_90deg.csv", 18450.0, true),
                  data_set("P2 0° singles", "Data_0deg.csv", 18450.0, false)});

    add_basis_preset(QStringLiteral("P2 45°"), 45.0, 1,
                     QStringLiteral("Erasing basis: fringes appear in coincidences."));
    add_basis_preset(QStringLiteral("P2 −45°"), -45.0, 3, QStringLiteral("The complementary fringes."));
    add_basis_preset(QStringLiteral("P2 0°"), 0.0, 4,
                     QStringLiteral("Which-way basis: idler reveals slit B → no fringes."));
    add_basis_preset(QStringLiteral("P2 90°"), 90.0, 5,
                     QStringLiteral("Which-way basis: slit A → no fringes."));

    // The films are switched on only here; the presets change P2 and the data set and leave PA and
    // PB as they find them.
    m_rig.pa()->set_param(Optics::Polarizer::ENABLED, true, Apparatus::Notify::Silently);
    m_rig.pb()->set_param(Optics::Polarizer::ENABLED, true, Apparatus::Notify::Silently);
    m_rig.p2()->set_param(Optics::Polarizer::ENABLED, true, Apparatus::Notify::Silently);
    m_rig.p2()->set_param(Optics::Polarizer::ANGLE, 45.0, Apparatus::Notify::Silently);
    overlay_index = 1;
}

void Exp6Lab::add_basis_preset(const QString& text, double gamma, int data_set, const QString& tooltip) {
    // The action runs long after this call has returned, so the angle and the data set are
    // captured by value.
    add_preset(
        text,
        [this, gamma, data_set] {
            // P2 is switched on as well as turned, so the preset also works after P2 has been
            // taken out.
            m_rig.p2()->set_param(Optics::Polarizer::ENABLED, true, Apparatus::Notify::Silently);
            m_rig.p2()->set_param(Optics::Polarizer::ANGLE, gamma, Apparatus::Notify::Silently);
            overlay_index = data_set;
        },
        tooltip);
}

void Exp6Lab::on_rebuilt(const QList<Snapshot>& snapshots, const QVariantMap& result) {
    _summary_rows = summary_rows(m_rig.p2()->param_real(Optics::Polarizer::ANGLE));
    SlitLabBase::on_rebuilt(snapshots, result);
}
