/*
 * Ties each of three runs with the idler going straight to D2 to its optics and its measured data.
 * build() makes the rig, then the overlay list, then presets that each hand a whole Configuration
 * to configure(), which switches the rig's polarizers and picks the overlay. After a rebuild,
 * on_rebuilt() fills in the summary and passes the results on to SlitLabBase.
 */
#include "labs/exp5/exp5_lab.h"

#include "lab/optics/polarizer.h"

namespace {

// Singles from column 4, coincidences from column 6, positions from column 2; two passes over
// every position, 20 s each.
OverlayOption data_set(const char* name, const char* file, double centre_um, bool coincidences) {
    return {.name = QString::fromUtf8(name),
            .file = QStringLiteral("data/lab/experiment-5/") + QString::fromUtf8(file),
            .pos_col = 2,
            .count_col = coincidences ? 6 : 4,
            .window = 20.0,
            .centre_um = centre_um,
            .average = true,
            .target = coincidences ? QStringLiteral("coinc") : QStringLiteral("singles")};
}

} // namespace

Exp5Lab::Exp5Lab(const ScreenContext& context, const QString& chapter_id) : SlitLabBase(context, chapter_id) {
    setObjectName(QStringLiteral("Exp5Lab"));
}

void Exp5Lab::build() {
    m_rig.build({.slit_to_detector_m = DISTANCE_M});
    // The order of this list matters: overlay_index counts its entries from 1, so the presets' 2,
    // 4 and 6 pick the coincidences of 5.1, 5.2 and 5.3. An entry inserted in between shifts those
    // numbers.
    set_overlays({data_set("5.1 singles", "Data4_1_-_Feuille_1.csv", 18600.0, false),
                  data_set("5.1 coincidences", "Data4_1_-_Feuille_1.csv", 18600.0, true),
                  data_set("5.2 singles", "Data4_2_-_Feuille_1.csv", 19000.0, false),
                  data_set("5.2 coincidences", "Data4_2_-_Feuille_1.csv", 19000.0, true),
                  data_set("5.3 singles", "Data4_3_-_Feuille_1_(1).csv", 18450.0, false),
                  data_set("5.3 coincidences", "Data4_3_-_Feuille_1_(1).csv", 18450.0, true)});

    add_preset(
        QStringLiteral("5.1 bare slit"), [this] { configure({.data_set = 2}); },
        QStringLiteral("No polarizers: fringes in singles and coincidences."));
    add_preset(
        QStringLiteral("5.2 marked slits"), [this] { configure({.films = true, .data_set = 4}); },
        QStringLiteral("PA, PB on: which-way information → no fringes."));
    add_preset(
        QStringLiteral("5.3 + P1 45°"), [this] { configure({.films = true, .eraser = true, .data_set = 6}); },
        QStringLiteral("The local eraser fails: the information lives in the idler."));
    configure({.data_set = 2});
}

void Exp5Lab::configure(const Configuration& c) {
    m_rig.pa()->set_param(Optics::Polarizer::ENABLED, c.films, Apparatus::Notify::Silently);
    m_rig.pb()->set_param(Optics::Polarizer::ENABLED, c.films, Apparatus::Notify::Silently);
    m_rig.p1()->set_param(Optics::Polarizer::ENABLED, c.eraser, Apparatus::Notify::Silently);
    overlay_index = c.data_set;
}

void Exp5Lab::on_rebuilt(const QList<Snapshot>& snapshots, const QVariantMap& result) {
    _summary_rows = {
        {QStringLiteral("Idler"),
         QStringLiteral("goes straight to D2 (no polarizer) — its polarization is never measured in a "
                        "basis that erases which-way information")}};
    SlitLabBase::on_rebuilt(snapshots, result);
}
