#include "lab_model/lab_hud_layout.h"

#include "ui/layout/layout.h"

#include <algorithm>
#include <utility>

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

using L = LabHudLayout;

// A rectangle given by its distances from the window's edges.
QRectF from_edges(double left, double top, double right, double bottom) {
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// Shares `room` between the state panel and the results beside it: the results, which hold
// the lab's readouts and controls, get what they want as long as the state panel keeps its
// least width; the state panel gets the rest, up to what it wants.
std::pair<double, double> share(double room, double state_want, double state_min, double results_want,
                                double results_min) {
    const double results = std::clamp(results_want, results_min, std::max(results_min, room - state_min));
    const double state = std::clamp(room - results, 0.0, state_want);
    return {state, results};
}

// The presets' strip from `left` to `right`, high enough for the buttons and, when they do not
// fit its width, for the scroll bar under them.
void place_strip(LabHudLayout& out, double left, double right, const LabHudMeasures& m) {
    out.strip_visible = true;
    out.strip_scrolls = m.presets > right - left;
    const double height = m.presets_height + (out.strip_scrolls ? m.scrollbar + 2.0 : 0.0);
    out.strip = QRectF(left, L::STRIP_TOP, std::max(0.0, right - left), height);
}

void lay_out_wide(LabHudLayout& out, double W, double H, double results_width, const LabHudMeasures& m) {
    const double column_left = W - L::EDGE - L::COLUMN_WIDTH;
    const double left_area_right = column_left - L::GAP;

    out.presets_inline =
        m.back + m.title + m.presets + m.photon + m.share + 4.0 * L::TOP_SPACING <= out.top_bar.width();
    double below_top = L::HINT_TOP;
    if (!out.presets_inline) {
        place_strip(out, L::EDGE, left_area_right, m);
        below_top = out.strip.bottom() + 4.0;
    }

    // The hint stays centred on the window while it clears the column, else on the room left.
    const double room = std::max(0.0, left_area_right - L::EDGE);
    const double hint_width = std::min(2.0 * L::HINT_HALF_WIDTH, room);
    double centre = W / 2.0;
    if (centre + hint_width / 2.0 > left_area_right)
        centre = L::EDGE + room / 2.0;
    const int lines = m.hint > hint_width ? 2 : 1;
    out.hint = QRectF(centre - hint_width / 2.0, below_top, hint_width, lines * L::HINT_LINE + 2.0);
    out.chip = QRectF(out.hint.left(), below_top, hint_width, L::CHIP_HEIGHT);

    // Results that hold plots may take more, so that nothing of them needs scrolling.
    const double bottom_height =
        std::max(std::min(L::BOTTOM_HEIGHT, L::BOTTOM_SHARE * H), std::min(m.results, L::RESULTS_SHARE * H));
    const double bottom_top = H - L::EDGE - bottom_height;
    const double results_want = results_width - L::EDGE;
    const double beside_room = left_area_right - L::EDGE - L::GAP;
    out.results_beside = beside_room >= L::STATE_MIN + L::RESULTS_MIN;

    QRectF state, results;
    double column_bottom = H - L::EDGE;
    if (out.results_beside) {
        const auto [state_w, results_w] =
            share(beside_room, L::STATE_WIDTH, L::STATE_MIN, results_want, L::RESULTS_MIN);
        state = from_edges(L::EDGE, bottom_top, L::EDGE + state_w, H - L::EDGE);
        results = from_edges(left_area_right - results_w, bottom_top, left_area_right, H - L::EDGE);
    } else {
        const double results_w = std::min(results_want, W - 2.0 * L::EDGE - L::GAP - L::STATE_MIN);
        results = from_edges(W - L::EDGE - results_w, bottom_top, W - L::EDGE, H - L::EDGE);
        state = from_edges(L::EDGE, bottom_top, std::min(L::EDGE + L::STATE_WIDTH, results.left() - L::GAP),
                           H - L::EDGE);
        column_bottom = bottom_top - L::GAP;
    }

    const double column_height = std::max(0.0, column_bottom - L::COLUMN_TOP);
    const double asked = m.counting > 0.0 ? m.counting : L::COUNTING_HEIGHT;
    const double counting_height = std::min(asked, L::COUNTING_SHARE * column_height);
    const QRectF counting(column_left, L::COLUMN_TOP, L::COLUMN_WIDTH, counting_height);
    const QRectF apparatus = from_edges(column_left, counting.bottom() + L::GAP, W - L::EDGE,
                                        std::max(counting.bottom() + L::GAP, column_bottom));
    out.panels = {state, counting, apparatus, results};

    // Framed below the chip's place as well, so that the picture stays put when the chip shows.
    const double free_top = std::max(out.hint.bottom(), out.chip.bottom());
    out.free_view = from_edges(0.0, free_top, left_area_right, bottom_top - L::GAP);
}

void lay_out_compact(LabHudLayout& out, double W, double H, bool collapsed, const LabHudMeasures& m) {
    out.presets_inline = false;
    out.hint_visible = false;
    place_strip(out, L::EDGE, W - L::EDGE, m);
    out.sheet_visible = true;
    double chip_right = W - L::EDGE;
    out.sheet_at_bottom = W < L::SIDE_SHEET_ASPECT * H;
    if (out.sheet_at_bottom) {
        // `h` less the tab row's spacing is the panel's height; results may ask for more.
        const double want = std::max(L::PORTRAIT_SHEET_SHARE * H,
                                     std::min(m.results + L::SHEET_SPACING, L::RESULTS_SHARE * H));
        const double h = collapsed ? 0.0 : want;
        const double top = std::max(out.strip.bottom() + L::GAP, H - h - L::SHEET_TAB_ALLOWANCE);
        out.sheet = from_edges(L::SHEET_MARGIN, top, W - L::SHEET_MARGIN, H - L::SHEET_MARGIN);
        out.free_view = from_edges(0.0, out.strip.bottom(), W, out.sheet.top());
    } else {
        const double w = collapsed ? m.tab_row : std::max(L::LANDSCAPE_SHEET_SHARE * W, m.tab_row);
        const double top = std::max(L::SHEET_LANDSCAPE_TOP, out.strip.bottom() + L::GAP);
        out.sheet = from_edges(W - L::SHEET_MARGIN - w, top, W - L::SHEET_MARGIN, H - L::SHEET_MARGIN);
        // A folded sheet leaves only its tab row, at the top.
        out.free_view = collapsed ? from_edges(0.0, out.strip.bottom(), W, H)
                                  : from_edges(0.0, out.strip.bottom(), out.sheet.left(), H);
        if (!collapsed)
            chip_right = out.sheet.left() - L::GAP;
    }
    out.chip = QRectF(L::EDGE, out.strip.bottom() + 6.0, std::max(0.0, chip_right - L::EDGE), L::CHIP_HEIGHT);
    out.sheet_tabs = QRectF(0.0, 0.0, out.sheet.width(), L::TAB_ROW_HEIGHT);
    const double panel_top = L::TAB_ROW_HEIGHT + L::SHEET_SPACING;
    if (!collapsed)
        out.sheet_panel =
            QRectF(0.0, panel_top, out.sheet.width(), std::max(0.0, out.sheet.height() - panel_top));
}

} // namespace

LabHudLayout LabHudLayout::compute(QSizeF window, bool collapsed, double results_width,
                                   const LabHudMeasures& measures) {
    const double W = window.width();
    const double H = window.height();
    LabHudLayout out;
    out.compact = Layout::compact_for(window);
    out.portrait = Layout::portrait_for(window);
    out.top_bar = QRectF(EDGE, TOP, std::max(0.0, W - 2.0 * EDGE), TOP_BAR_HEIGHT);
    if (out.compact)
        lay_out_compact(out, W, H, collapsed, measures);
    else
        lay_out_wide(out, W, H, results_width, measures);
    return out;
}

QRectF LabHudLayout::panel(const QString& key) const {
    const auto& all = hud_panels();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].key == key)
            return panels[i];
    return {};
}
