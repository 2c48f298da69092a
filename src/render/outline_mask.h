#pragma once
#include <QImage>

// The coverage of an outline around a shape: every point within `radius` pixels of the shape,
// smooth at its rim. The same as stroking the shape's path with a pen of twice the radius and
// filling it, at a fraction of the cost: one exact distance transform of the shape's pixels.
namespace OutlineMask {

// `coverage` is the shape as an 8-bit alpha image (Format_Alpha8); so is the result, of the same
// size.
QImage around(const QImage& coverage, int radius);

} // namespace OutlineMask
