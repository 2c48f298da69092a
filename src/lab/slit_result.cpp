#include "lab/slit_result.h"

namespace {

const QString PROFILE = QStringLiteral("profile");
const QString YS = QStringLiteral("ys");
const QString GEOMETRY = QStringLiteral("geometry");
const QString SINGLES_SCALE = QStringLiteral("singles_scale");
const QString COINCIDENCE = QStringLiteral("coincidence");
const QString COINC_SCALE = QStringLiteral("coinc_scale");

} // namespace

QVariantMap SlitResult::to_map() const {
    QVariantMap map{{PROFILE, QVariant::fromValue(profile)},
                    {YS, QVariant::fromValue(ys)},
                    {GEOMETRY, QVariant::fromValue(geometry)},
                    {SINGLES_SCALE, singles_scale}};
    if (coincidence) {
        map.insert(COINCIDENCE, QVariant::fromValue(*coincidence));
        map.insert(COINC_SCALE, coinc_scale);
    }
    return map;
}

std::optional<SlitResult> SlitResult::from_map(const QVariantMap& result) {
    const QVariant profile = result.value(PROFILE);
    if (profile.metaType() != QMetaType::fromType<OrvaneProfile>())
        return std::nullopt;
    SlitResult out;
    out.profile = profile.value<OrvaneProfile>();
    out.ys = result.value(YS).value<std::vector<double>>();
    out.geometry = result.value(GEOMETRY).value<OrvaneScreen>();
    out.singles_scale = result.value(SINGLES_SCALE).toDouble();
    if (const QVariant c = result.value(COINCIDENCE); c.metaType() == QMetaType::fromType<OrvaneProfile>()) {
        out.coincidence = c.value<OrvaneProfile>();
        out.coinc_scale = result.value(COINC_SCALE).toDouble();
    }
    return out;
}
