#pragma once
#include <QColor>
#include <array>

// The colours of the whole application, a dark violet scheme, under fixed names, and the colour
// in which light of a given wavelength is drawn. Screens take their colours from here by name.
namespace Palette {

inline constexpr QColor BG{0x0f, 0x10, 0x20};
inline constexpr QColor BG_PANEL{0x16, 0x17, 0x33};
inline constexpr QColor BG_PANEL_RAISED{0x1d, 0x1f, 0x44};
inline constexpr QColor BORDER{0x2b, 0x2d, 0x5e};
inline constexpr QColor PRIMARY{0x5b, 0x5b, 0xd6};
inline constexpr QColor PRIMARY_HOVER{0x63, 0x63, 0xe6};
inline constexpr QColor ACCENT{0x8b, 0x5c, 0xf6};
inline constexpr QColor ACCENT_SOFT{0xa7, 0x8b, 0xfa};
// A pressed or checked button: the accent just deep enough for white text.
inline constexpr QColor ACCENT_PRESSED{0x84, 0x52, 0xf5};
inline constexpr QColor PINK{0xec, 0x48, 0x99};
inline constexpr QColor TEXT{0xe8, 0xe4, 0xff};
inline constexpr QColor TEXT_DIM{0xa7, 0xa3, 0xc9};
// Bright enough for 4.5:1 on every panel (WCAG AA for body text).
inline constexpr QColor TEXT_MUTED{0x89, 0x86, 0xa7};
inline constexpr QColor SUCCESS{0x34, 0xd3, 0x99};
inline constexpr QColor WARNING{0xfb, 0xbf, 0x24};
inline constexpr QColor DANGER{0xf8, 0x71, 0x71};
inline constexpr QColor LASER_RED{0xff, 0x6b, 0x6b};
inline constexpr QColor POLARIZER = ACCENT;
inline constexpr QColor WHITE{0xff, 0xff, 0xff};

// Surfaces below the window background: plots, chapter thumbnails, the open slits of a mask.
inline constexpr QColor BG_INSET{0x0b, 0x0c, 0x1a};
inline constexpr QColor PLOT_AREA{0x10, 0x12, 0x30};
inline constexpr QColor BG_CALLOUT{0x1a, 0x1b, 0x3d};
inline constexpr QColor BG_SIDEBAR{0x0c, 0x0d, 0x1b};
// Translucent boxes over drawings and the 3D view: labelled pills and the lab's panels.
inline const QColor BG_PILL = QColor::fromRgbF(0.06f, 0.06f, 0.13f, 0.85f);
inline const QColor BG_HUD = QColor::fromRgbF(0.06f, 0.06f, 0.13f, 0.86f);

// Ket notation in running text and in the widgets' ket labels.
inline constexpr QColor KET{0xc4, 0xb5, 0xfd};

// Apparatus in the widgets' drawings: laser and detector bodies, their lettering, the
// preparation disc.
inline constexpr QColor APPARATUS_BODY{0xf4, 0xa0, 0xb5};
inline constexpr QColor APPARATUS_TEXT{0x3b, 0x0a, 0x1e};
inline constexpr QColor NEUTRAL{0x9c, 0xa3, 0xaf};
// The ends of the heat scale of joint probabilities (0 and 1).
inline constexpr QColor HEAT_LOW{0x13, 0x14, 0x2e};
inline constexpr QColor HEAT_HIGH{0xfb, 0xe3, 0xff};
inline constexpr QColor BROWN{0xb4, 0x87, 0x3b};

// Colours of data series, used in this order.
inline constexpr std::array<QColor, 5> SERIES{ACCENT_SOFT, PINK, SUCCESS, WARNING, QColor{0x60, 0xa5, 0xfa}};

// An opaque colour with channels as reals in 0..1, as beams and lights use it.
struct LightColor {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;

    operator QColor() const { return QColor::fromRgbF(float(r), float(g), float(b)); }
};

// The contrast ratio of two opaque colours by their relative luminance (WCAG 2): 1 to 21.
double contrast_ratio(const QColor& a, const QColor& b);

// True when 380 <= nm <= 780; false for NaN.
bool is_visible(double nm);

// Piecewise-linear spectrum dimmed at both ends, without gamma correction; a dark red outside
// the visible range (and for NaN).
LightColor wavelength_to_color(double nm);

} // namespace Palette
