/*
 * Carries a slit result through the controller's untyped map and back. to_map() and from_map()
 * share the key constants above them, so a key changed there changes on both sides. Optional parts
 * are left out of the map when absent, and their missing key is what makes from_map() leave them
 * empty again.
 */
#include "lab/slit_result.h"

namespace {

const QString PROFILE = QStringLiteral("profile");
const QString YS = QStringLiteral("ys");
const QString GEOMETRY = QStringLiteral("geometry");
const QString SINGLES_SCALE = QStringLiteral("singles_scale");
const QString COINCIDENCE = QStringLiteral("coincidence");
const QString COINC_SCALE = QStringLiteral("coinc_scale");
const QString SINGLES_SHAPE = QStringLiteral("singles_shape");
const QString COINCIDENCE_SHAPE = QStringLiteral("coincidence_shape");

std::optional<orvane::PatternShape> shape_of(const QVariant& v) {
    // The stored type must match exactly. Calling value() on a missing key would yield a default
    // shape, which would then pass for a real one.
    if (v.metaType() != QMetaType::fromType<orvane::PatternShape>())
        return std::nullopt;
    return v.value<orvane::PatternShape>();
}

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
    if (singles_shape)
        map.insert(SINGLES_SHAPE, QVariant::fromValue(*singles_shape));
    if (coincidence_shape)
        map.insert(COINCIDENCE_SHAPE, QVariant::fromValue(*coincidence_shape));
    return map;
}

std::optional<SlitResult> SlitResult::from_map(const QVariantMap& result) {
    const QVariant profile = result.value(PROFILE);
    // The profile decides whether there is a result at all; the other keys fall back to default
    // values when they are missing.
    if (profile.metaType() != QMetaType::fromType<OrvaneProfile>())
        return std::nullopt;
    SlitResult out;
    out.profile = profile.value<OrvaneProfile>();
    out.ys = result.value(YS).value<std::vector<double>>();
    out.geometry = result.value(GEOMETRY).value<OrvaneScreen>();
    out.singles_scale = result.value(SINGLES_SCALE).toDouble();
    // The scale is read only together with its profile, so coinc_scale stays 0 without a
    // coincidence prediction.
    if (const QVariant c = result.value(COINCIDENCE); c.metaType() == QMetaType::fromType<OrvaneProfile>()) {
        out.coincidence = c.value<OrvaneProfile>();
        out.coinc_scale = result.value(COINC_SCALE).toDouble();
    }
    out.singles_shape = shape_of(result.value(SINGLES_SHAPE));
    out.coincidence_shape = shape_of(result.value(COINCIDENCE_SHAPE));
    return out;
}
