#pragma once
#include "ui/theme/palette.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <array>

// The numbers, texts and geometry of the apple evolution, without a window.
namespace AppleEvolutionModel {

inline const QStringList LABELS{"red", "rotten", "eaten"};
inline constexpr std::array<QColor, 3> COLORS{Palette::DANGER, Palette::BROWN, Palette::ACCENT_SOFT};
inline constexpr std::array<double, 4> SNAPSHOTS{0.0, 0.25, 0.75, 1.0};
inline const QStringList SNAPSHOT_CAPTIONS{"0.0", "0.25", "0.75", "1.0"};
constexpr double RATE = 0.25; // t per second: a run takes 4 s

// t clamped to 0 … 1; 0 when it is not a number.
double time_from(double given);
// One frame of playback: never beyond 1, never backwards.
double advance(double t, double dt);

struct Values {
    std::array<double, 3> amplitudes{};
    std::array<double, 3> probabilities{};
    QString ket;
};
Values compute(double t);

QString angle_text(double t);
QString state_text(double t, const QString& ket);
QString play_caption(bool playing);

struct Geometry {
    double top = 44.0, bottom = 0.0, height = 0.0, bar_width = 0.0;
    double bar_x(int i) const;
};
Geometry geometry(double width, double height);

} // namespace AppleEvolutionModel
