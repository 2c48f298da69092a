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

// What the HUD's controls need, in px, measured from the controls themselves for the texts of
// the layout about to be applied (compact texts are shorter).
struct LabHudMeasures {
    double back = 0.0;            // width of the back button
    double title = 0.0;           // width of the whole title, uncut
    double photon = 0.0;          // width of the photon button
    double share = 0.0;           // width of the share menu button
    double presets = 0.0;         // width of the row of preset buttons
    double presets_height = 40.0; // height of that row
    double scrollbar = 10.0;      // height of a horizontal scroll bar
    double tab_row = 0.0;         // least width of the compact sheet's tab row
    double counting = 0.0;        // height the counting panel asks for; 0: not known
    double hint = 0.0;            // width of the hint line on one line
    double results = 0.0;         // height the results panel asks for; 0: not known
};

// Where everything of the lab HUD goes for a window size, in window pixels.
//
// Wide windows (at least the compact width) put the panels around the view and never let two
// of them overlap: the counting panel and the inspector in a column at the right, the state
// panel at the bottom left and the results beside it. When the window is too narrow for the
// results beside the state panel, the results go under the column, which then ends above them.
// Presets stay in the top bar while the whole title still fits beside them; otherwise they take
// a strip of their own under the top bar, which scrolls sideways, its scroll bar under the
// buttons. Compact windows gather the panels as tabs of a sheet: at the right only in windows
// clearly wider than high, else along the bottom, since the apparatus stands in a long row
// that a square window shows better above a sheet than beside one.
//
// The free part of the view, which no panel covers, is where the camera frames the apparatus.
struct LabHudLayout {
    static constexpr double EDGE = 16.0;
    static constexpr double GAP = 10.0;
    static constexpr double TOP = 12.0;
    static constexpr double TOP_BAR_HEIGHT = 40.0;
    static constexpr double TOP_SPACING = 14.0;
    static constexpr double HINT_TOP = 52.0;
    static constexpr double HINT_HALF_WIDTH = 330.0;
    static constexpr double HINT_LINE = 22.0;
    static constexpr double STRIP_TOP = 58.0;
    static constexpr double COLUMN_WIDTH = 344.0; // counting and inspector, 16 px from the right
    static constexpr double COLUMN_TOP = 64.0;
    static constexpr double COUNTING_HEIGHT = 150.0; // when the panel has not said
    static constexpr double COUNTING_SHARE = 0.4;    // at most this share of the column
    static constexpr double BOTTOM_HEIGHT = 284.0;   // state and results, 16 px from the bottom
    static constexpr double BOTTOM_SHARE = 0.45;     // at most this share of the window height
    static constexpr double RESULTS_SHARE = 0.5;     // taller results (plots) up to this share
    static constexpr double STATE_WIDTH = 544.0;
    static constexpr double STATE_MIN = 380.0;
    static constexpr double RESULTS_MIN = 400.0;
    static constexpr double CHIP_HEIGHT = 34.0;
    static constexpr double SHEET_MARGIN = 8.0;
    static constexpr double SHEET_TAB_ALLOWANCE = 44.0; // portrait: tab row and bottom margin
    static constexpr double SHEET_LANDSCAPE_TOP = 110.0;
    static constexpr double TAB_ROW_HEIGHT = 36.0;
    static constexpr double SHEET_SPACING = 4.0;
    static constexpr double PORTRAIT_SHEET_SHARE = 0.36;
    static constexpr double LANDSCAPE_SHEET_SHARE = 0.46;
    static constexpr double SIDE_SHEET_ASPECT = 1.25; // width over height from which the sheet stands aside

    bool compact = false;
    bool portrait = false;
    bool sheet_at_bottom = false; // compact: along the bottom, else at the right
    QRectF top_bar;
    bool presets_inline = true; // in the top bar; else in the strip
    bool hint_visible = true;
    QRectF hint;
    bool strip_visible = false;
    QRectF strip;
    bool strip_scrolls = false; // the presets are wider than the strip
    bool sheet_visible = false;
    QRectF sheet;       // compact only
    QRectF sheet_tabs;  // in the sheet's own frame
    QRectF sheet_panel; // the active panel, in the sheet's own frame; empty while folded
    // Wide only: the panel rectangles in hud_panels() order.
    std::array<QRectF, 4> panels{};
    bool results_beside = true; // wide: the results beside the state panel, not under the column
    QRectF chip;                // the line that tells what is going on (a followed stage, a notice)
    QRectF free_view;           // the part of the view that nothing of the HUD covers

    static LabHudLayout compute(QSizeF window, bool collapsed, double results_width,
                                const LabHudMeasures& measures);
    // The wide rectangle of a panel key; an empty rectangle for an unknown key.
    QRectF panel(const QString& key) const;
};
