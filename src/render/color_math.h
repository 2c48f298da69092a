#pragma once
#include "render/environment.h"

#include <QColor>
#include <QVector3D>

// Colour conversions shared by the CPU side and mirrored in the shaders: sRGB transfer
// curves and the filmic tone curve with its inverse.
namespace ColorMath {

float srgb_to_linear(float c);
float linear_to_srgb(float c);
QVector3D linear_rgb(const QColor& srgb);
QColor srgb_color(const QVector3D& linear, float alpha = 1.0f);

// Hable's filmic curve of the exposed light, scaled so that `settings.white` maps to 1.
float filmic(float linear, const ToneMapSettings& settings);
// The linear light that the filmic curve maps to `mapped` (0..1), for backgrounds that must
// come out exactly as given.
float inverse_filmic(float mapped, const ToneMapSettings& settings);

} // namespace ColorMath
