/*
 * Moves the settings between their fields and a JSON object. read() lays an object over the
 * current values and puts keys it does not know into `carried`; to_json() starts from `carried`,
 * so those keys survive a round trip. The legacy quality key travels that way too, and the quality
 * methods look it up there when `quality` is unset.
 */
#include "app/settings.h"

#include "app/progress_file.h"

#include <algorithm>
#include <cmath>

namespace {

// 5 becomes 2, -1 becomes 0, and a value that is no number or boolean becomes DEFAULT_QUALITY.
int clamped_quality(const QJsonValue& value) {
    return std::clamp(ProgressFile::to_int(value, Settings::DEFAULT_QUALITY), Settings::LOW_QUALITY,
                      Settings::HIGH_QUALITY);
}

// Numbers are truncated first, so 0.5 reads as false. Other types leave the flag alone.
void read_flag(const QJsonValue& value, bool& flag) {
    if (value.isBool())
        flag = value.toBool();
    else if (value.isDouble() && std::isfinite(value.toDouble()))
        flag = ProgressFile::to_int(value, 0) != 0;
}

} // namespace

int Settings::effective_quality(int unchosen) const {
    if (quality)
        return std::clamp(*quality, LOW_QUALITY, HIGH_QUALITY);
    const QJsonValue legacy = carried.value(MSAA);
    // A legacy value that is present but unreadable, null included, gives the default quality and
    // not `unchosen`.
    return legacy.isUndefined() ? std::clamp(unchosen, LOW_QUALITY, HIGH_QUALITY) : clamped_quality(legacy);
}

bool Settings::quality_chosen() const { return quality || carried.contains(MSAA); }

void Settings::read(const QJsonObject& object) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString key = it.key();
        const QJsonValue value = it.value();
        if (key == MASTER_VOLUME) {
            if (value.isDouble() && std::isfinite(value.toDouble()))
                master_volume = value.toDouble();
        } else if (key == REDUCE_MOTION) {
            read_flag(value, reduce_motion);
        } else if (key == SHOW_LATEX) {
            read_flag(value, show_latex);
        } else if (key == REALISTIC_DETECTORS) {
            read_flag(value, realistic_detectors);
        } else if (key == HIDE_SOLUTIONS) {
            read_flag(value, hide_solutions);
        } else if (key == QUALITY) {
            // Set whatever the value's type, after which the legacy key is no longer consulted.
            quality = clamped_quality(value);
        } else if (key == LANGUAGE) {
            if (value.isString())
                language = value.toString();
        } else {
            carried.insert(key, value);
        }
    }
}

QJsonObject Settings::to_json() const {
    // The known members go in afterwards, so they win should `carried` hold the same key.
    QJsonObject object = carried;
    object.insert(MASTER_VOLUME, master_volume);
    object.insert(REDUCE_MOTION, reduce_motion);
    object.insert(SHOW_LATEX, show_latex);
    if (quality)
        object.insert(QUALITY, *quality);
    // read() does not touch a flag whose key is absent. Off therefore comes back as off only when
    // the object is read over settings that have the flag off, such as fresh ones.
    if (realistic_detectors)
        object.insert(REALISTIC_DETECTORS, true);
    if (hide_solutions)
        object.insert(HIDE_SOLUTIONS, true);
    if (!language.isEmpty())
        object.insert(LANGUAGE, language);
    return object;
}
