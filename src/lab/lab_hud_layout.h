#pragma once
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <array>

// One panel of the lab HUD: its key, its tab title in the compact sheet, and its heading.
struct HudPanelInfo {
    QString key;
    QString tab;
    QString heading;
};

// The four panels, in tab order.
const std::array<HudPanelInfo, 4>& hud_panels();

// Where everything of the lab HUD goes for a window size, in window pixels. Wide windows put
// the panels around the view; compact ones (narrower than the compact width) gather them as
// tabs of a sheet, along the bottom in portrait and at the right in landscape.
struct LabHudLayout {
    static constexpr double EDGE = 16.0;
    static constexpr double TOP = 12.0;
    static constexpr double TOP_BAR_HEIGHT = 40.0;
    static constexpr double HINT_TOP = 52.0;
    static constexpr double HINT_HALF_WIDTH = 330.0;
    static constexpr double HINT_HEIGHT = 24.0;
    static constexpr double STRIP_TOP = 58.0;
    static constexpr double STRIP_BOTTOM = 102.0;
    static constexpr double SHEET_MARGIN = 8.0;
    static constexpr double SHEET_TAB_ALLOWANCE = 44.0; // portrait: tab row and bottom margin
    static constexpr double SHEET_LANDSCAPE_TOP = 110.0;
    static constexpr double TAB_ROW_HEIGHT = 36.0;
    static constexpr double SHEET_SPACING = 4.0;
    static constexpr double PORTRAIT_SHEET_SHARE = 0.36;
    static constexpr double LANDSCAPE_SHEET_SHARE = 0.46;
    static constexpr double PORTRAIT_SCREEN_SHIFT = 0.18;

    bool compact = false;
    bool portrait = false;
    QRectF top_bar;
    bool hint_visible = true;
    QRectF hint;
    bool strip_visible = false;
    QRectF strip;
    bool sheet_visible = false;
    QRectF sheet;       // compact only
    QRectF sheet_tabs;  // in the sheet's own frame
    QRectF sheet_panel; // the active panel, in the sheet's own frame; empty while folded
    // Wide only: the panel rectangles in hud_panels() order.
    std::array<QRectF, 4> panels{};
    double screen_shift = 0.0;

    // `tab_row_width` is the least width of the tab row, which a folded landscape sheet keeps.
    static LabHudLayout compute(QSizeF window, bool collapsed, double results_width, double tab_row_width);
    // The wide rectangle of a panel key; an empty rectangle for an unknown key.
    QRectF panel(const QString& key) const;
};
