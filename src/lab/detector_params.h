#pragma once
#include "engine/orvane_detector_pair.h"

#include <QString>
#include <optional>

class Apparatus;

// The parameters of a real detector as an apparatus shows them in the inspector while the lab
// counts with realistic detectors: efficiency (%), dark counts and stray light (/s), dead time
// (ns) on every detector; the coincidence window (ns) on the coincidence counter. They are the
// last parameters of the apparatus, so that taking them away leaves the others as they were.
namespace DetectorParams {

inline const QString EFFICIENCY = QStringLiteral("efficiency");
inline const QString DARK_RATE = QStringLiteral("dark_rate");
inline const QString BACKGROUND = QStringLiteral("background");
inline const QString DEAD_TIME = QStringLiteral("dead_time");
inline const QString WINDOW = QStringLiteral("coincidence_window");

// Adds the detector's parameters set to `model`, unless it has them already.
void show(Apparatus& detector, const DetectorModel& model);
// Removes them; nothing when they are not there.
void hide(Apparatus& detector);
// The model the parameters describe; none while they are not shown.
std::optional<DetectorModel> model(const Apparatus& detector);

// The same for the coincidence window of a counter, in seconds.
void show_window(Apparatus& counter, double window_s);
void hide_window(Apparatus& counter);
std::optional<double> window(const Apparatus& counter);

// Whether a detector's cable reaches the coincidence counter: an unplugged one still clicks,
// but makes no pair, true or accidental.
bool reaches_counter(const Apparatus& detector);

} // namespace DetectorParams
