#pragma once
#include <QColor>
#include <QString>

class QBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QWidget;

// Makers of the HUD's controls in the theme's variations. Buttons never take keyboard focus,
// so Space, R and F keep reaching the lab.
namespace HudKit {

// A label of a theme variation ("Kicker", "Muted", "Mono", "Ket", "H3", …); `size` > 0 and a
// valid `color` override the variation's.
QLabel* label(const QString& text, const QString& variation, int size = 0, const QColor& color = {});
// A "GhostButton" push button.
QPushButton* button(const QString& text, const QString& tooltip = {});
// A box laid out top to bottom (or left to right) with `spacing` px and no margins.
QBoxLayout* vbox(QWidget* owner, int spacing);
QBoxLayout* hbox(QWidget* owner, int spacing);
// A frameless scroll area around `content`: vertical or horizontal scrolling only.
QScrollArea* scroll(QWidget* content, bool vertical);

// Takes `widget` out of its layout and view at once and frees it once control returns to the
// event loop: a row may be replaced while its own click is being handled.
void discard(QWidget* widget);

} // namespace HudKit
