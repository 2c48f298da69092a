#pragma once
#include "ui/theme/theme_icons.h"

#include <QString>

// The text of the application's one Qt style sheet, made from the palette, the theme fonts and
// the generated icons.
namespace ThemeStyleSheet {

QString make(const ThemeIcons::Files& icons);

} // namespace ThemeStyleSheet
