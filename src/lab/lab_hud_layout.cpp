/*
 * Computes the HUD's rectangles as plain numbers, without touching a widget. compute() sets the
 * top bar and the hint for every window, then fills either the four panels of a wide window or the
 * strip and the sheet of a compact one. The panel rectangles are matched to hud_panels() by index
 * alone, so a change of order there needs the same change in compute().
 */
#include "lab/lab_hud_layout.h"

#include "ui/layout/layout.h"

#include <algorithm>

const std::array<HudPanelInfo, 4>& hud_panels() {
    static const std::array<HudPanelInfo, 4> panels{{
        {QStringLiteral("state"), QStringLiteral("State"),
         QStringLiteral("QUANTUM STATE ALONG THE BEAM   ·   click a stage to follow the beam that far")},
        {QStringLiteral("counting"), QStringLiteral("Count"), QStringLiteral("COUNTING")},
        {QStringLiteral("apparatus"), QStringLiteral("Parts"), QStringLiteral("APPARATUS")},
        {QStringLiteral("results"), QStringLiteral("Results"), QStringLiteral("RESULTS")},
    }};
    return panels;
}

namespace {

// A rectangle given by its distances from the window's edges.
QRectF from_edges(double left, double top, double right, double bottom) {
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

} // namespace

LabHudLayout LabHudLayout::compute(QSizeF window, bool collapsed, double results_width,
                                   double tab_row_width) {
    const double W = window.width();
    const double H = window.height();
    LabHudLayout out;
    out.compact = Layout::compact_for(window);
    out.portrait = Layout::portrait_for(window);
    // A window narrower than both margins together (32 px) gets a bar of width 0, not a negative
    // one.
    out.top_bar = QRectF(EDGE, TOP, std::max(0.0, W - 2.0 * EDGE), TOP_BAR_HEIGHT);
    out.hint = QRectF(W / 2.0 - HINT_HALF_WIDTH, HINT_TOP, 2.0 * HINT_HALF_WIDTH, HINT_HEIGHT);
    out.hint_visible = !out.compact;

    if (!out.compact) {
        // For a 1600 x 900 window the state panel spans x 16 to 560 and y 600 to 884, and the
        // apparatus panel y 224 to 560. `results_width` counts from the window's right edge, so
        // the results panel itself is 16 px narrower.
        out.panels = {
            from_edges(EDGE, H - 300.0, 560.0, H - EDGE),
            from_edges(W - 360.0, 64.0, W - EDGE, 214.0),
            from_edges(W - 360.0, 224.0, W - EDGE, H - 340.0),
            from_edges(W - results_width, H - 300.0, W - EDGE, H - EDGE),
        };
        return out;
    }

    out.strip_visible = true;
    out.strip = from_edges(EDGE, STRIP_TOP, W - EDGE, STRIP_BOTTOM);
    out.sheet_visible = true;
    if (out.portrait) {
        // With H = 1000 the open sheet runs from y 596 to 992; folded, it runs from 956 to 992,
        // which is just the 36 px tab row.
        const double h = collapsed ? 0.0 : PORTRAIT_SHEET_SHARE * H;
        out.sheet = from_edges(SHEET_MARGIN, H - h - SHEET_TAB_ALLOWANCE, W - SHEET_MARGIN, H - SHEET_MARGIN);
        out.screen_shift = collapsed ? 0.0 : PORTRAIT_SCREEN_SHIFT;
    } else {
        // With W = 1000 the open sheet is 460 px wide, or as wide as the tab row if that is more.
        // Folding changes only the width; the height stays.
        const double w = collapsed ? tab_row_width : std::max(LANDSCAPE_SHEET_SHARE * W, tab_row_width);
        out.sheet = from_edges(W - SHEET_MARGIN - w, SHEET_LANDSCAPE_TOP, W - SHEET_MARGIN, H - SHEET_MARGIN);
    }
    out.sheet_tabs = QRectF(0.0, 0.0, out.sheet.width(), TAB_ROW_HEIGHT);
    const double panel_top = TAB_ROW_HEIGHT + SHEET_SPACING;
    if (!collapsed)
        out.sheet_panel =
            QRectF(0.0, panel_top, out.sheet.width(), std::max(0.0, out.sheet.height() - panel_top));
    return out;
}

// A compact layout leaves `panels` empty, so there even a known key gives an empty rectangle.
QRectF LabHudLayout::panel(const QString& key) const {
    const auto& all = hud_panels();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].key == key)
            return panels[i];
    return {};
}
