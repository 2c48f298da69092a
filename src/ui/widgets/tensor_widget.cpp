/*
 * Shows how two adjustable two-level states multiply into four combined terms. build() reads the
 * labels and angles and creates a slider for each factor; a slider stores its angle and calls
 * _update(), which computes one fresh set of values, writes the three ket labels and schedules a
 * repaint. draw() then lays out the product line, the rule and the headers from those stored
 * values and leaves each table cell to draw_cell(). Nothing is calculated by the engine while
 * painting.
 */
#include "ui/widgets/tensor_widget.h"

#include "ui/theme/theme_builder.h"
#include "ui/widget_kit/canvas.h"
#include "ui/widget_kit/kit_controls.h"
#include "ui/widget_kit/kit_drawing.h"
#include "ui/widget_kit/kit_extras.h"
#include "ui/widget_kit/kit_slider.h"

#include <QLabel>
#include <QLayout>
#include <QPainter>

namespace TM = TensorModel;
using namespace WidgetKit;

namespace {
constexpr double PANEL = 262.0;
constexpr double MIN_DRAWING_WIDTH = 360.0;
} // namespace

TensorWidget::TensorWidget(QWidget* parent) : WidgetBase(parent) {}

QVariantMap TensorWidget::defaults() const {
    return {{"left", QStringList(TM::DEFAULT_LEFT)},
            {"right", QStringList(TM::DEFAULT_RIGHT)},
            {"left_angle", TM::DEFAULT_LEFT_ANGLE},
            {"right_angle", TM::DEFAULT_RIGHT_ANGLE}};
}

void TensorWidget::build() {
    // Both lists hold exactly two labels from here on; the drawing code and the captions index 0
    // and 1 without checking.
    m_left = TM::pair_from(to_strings(params.value("left"), TM::DEFAULT_LEFT), TM::DEFAULT_LEFT);
    m_right = TM::pair_from(to_strings(params.value("right"), TM::DEFAULT_RIGHT), TM::DEFAULT_RIGHT);
    m_theta = pf("left_angle", TM::DEFAULT_LEFT_ANGLE);
    m_phi = pf("right_angle", TM::DEFAULT_RIGHT_ANGLE);

    const Columns columns = split(PANEL, STACK_BELOW);
    m_canvas = new Canvas([this](Canvas& canvas, QPainter& c) { draw(canvas, c); }, {}, columns.left);
    m_canvas->setObjectName("canvas");
    columns.left->layout()->addWidget(m_canvas);

    QWidget* panel = columns.panel;
    heading(panel, TM::heading("First factor", m_left));
    // The full turn lets the cosine and the sine take either sign, so negative amplitudes can be
    // shown too.
    Slider* theta = slider(panel, TM::slider_caption("θ", m_left), 0.0, 360.0, 1.0, m_theta, fmt_deg);
    theta->setObjectName("left_angle");
    connect(theta, &Slider::value_changed, this, [this](double v) {
        m_theta = v;
        _update();
    });
    // The ket labels are created empty and get their text from the _update() at the end of
    // build().
    m_ket_left = ket_label(panel, {}, 14);
    m_ket_left->setObjectName("ket_left");
    heading(panel, TM::heading("Second factor", m_right));
    Slider* phi = slider(panel, TM::slider_caption("φ", m_right), 0.0, 360.0, 1.0, m_phi, fmt_deg);
    phi->setObjectName("right_angle");
    connect(phi, &Slider::value_changed, this, [this](double v) {
        m_phi = v;
        _update();
    });
    m_ket_right = ket_label(panel, {}, 14);
    m_ket_right->setObjectName("ket_right");
    heading(panel, "Product state");
    m_ket_product = ket_label(panel, {}, 13);
    m_ket_product->setObjectName("ket_product");
    KitExtras::end_panel(panel);
    // Runs after every label and the canvas exist, because _update() writes to them
    // unconditionally.
    _update();
}

void TensorWidget::_update() {
    // All values are replaced together, so the ket texts and the table never mix results from two
    // different angles.
    m_values = TM::compute(m_left, m_right, m_theta, m_phi);
    m_ket_left->setText("|a⟩ = " + m_values.ket_left);
    m_ket_right->setText("|b⟩ = " + m_values.ket_right);
    m_ket_product->setText("|a⟩|b⟩ = " + m_values.ket_product);
    m_canvas->update();
}

void TensorWidget::draw(Canvas& canvas, QPainter& c) const {
    const KitExtras::Zoom zoom = KitExtras::zoom_to_fit(canvas.size(), MIN_DRAWING_WIDTH);
    // From here on coordinates are in the units of zoom.size, not in canvas pixels; layout taken
    // from canvas.size() would be scaled twice.
    c.scale(zoom.factor, zoom.factor);
    const QSizeF size = zoom.size;
    const double w = size.width();
    const QString product = TM::product_line(m_left, m_right, m_values);
    // A shorter wording where the whole sentence would have to be set too small to read.
    const QString rule = KitExtras::first_fitting(
        ThemeBuilder::body(), 11, w - 8,
        {"= every combination of one label from each list; amplitudes multiply, probabilities multiply",
         "= every pair of labels; amplitudes multiply, probabilities multiply",
         "amplitudes multiply, probabilities multiply"});
    // The product line grows with the labels, so its size is fitted to the width less 4 px on each
    // side instead of staying at 15.
    text_centered(c, ThemeBuilder::symbol(), {w / 2, 22}, product,
                  KitExtras::fitted_size(ThemeBuilder::symbol(), product, 15, w - 8), Palette::TEXT);
    // The wording was picked for size 11, and the same 11 is passed to the fitting here.
    text_centered(c, ThemeBuilder::body(), {w / 2, 42}, rule,
                  KitExtras::fitted_size(ThemeBuilder::body(), rule, 12, w - 8, 11), Palette::TEXT_DIM);
    // One index serves both headers: k is a column for the right factor and a row for the left
    // one. Column headers have their baseline at 72, just above the table's top at 80, and row
    // headers end at x 92, just left of its edge at 100.
    for (int k = 0; k < 2; ++k) {
        const QRectF column = TM::cell_rect(size, 0, k), row = TM::cell_rect(size, k, 0);
        text_centered(c, ThemeBuilder::symbol(), {column.center().x(), 72},
                      TM::header_text(m_values.r[k], m_right[k]), 14, Palette::SUCCESS);
        text_right(c, ThemeBuilder::symbol(), {92, row.center().y() + 5},
                   TM::header_text(m_values.l[k], m_left[k]), 14, Palette::ACCENT_SOFT);
    }
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            draw_cell(c, size, i, j);
}

void TensorWidget::draw_cell(QPainter& c, QSizeF size, int i, int j) const {
    // Each cell is drawn 4 px inside its share of the table, which leaves an 8 px gap between
    // neighbours.
    const QRectF cell = TM::cell_rect(size, i, j).adjusted(4, 4, -4, -4);
    const TM::Term term = m_values.cell(m_left, m_right, i, j);
    // Pen and brush are restored before the texts, so the fills set here do not carry over into
    // them or into the next cell.
    c.save();
    c.setPen(QPen(Palette::BORDER, 1.0));
    c.setBrush(with_alpha(Palette::BG_PANEL_RAISED, 0.9));
    c.drawRect(cell);
    c.setPen(QPen(with_alpha(Palette::PINK, 0.7), 1.0));
    c.setBrush(with_alpha(Palette::PINK, 0.25));
    // Drawn over the background but before the texts, which stay readable where a large square
    // reaches under them.
    c.drawRect(TM::probability_square(cell, term.probability));
    c.restore();
    const double x = cell.left() + 8;
    const QString term_text = TM::term_text(term);
    // The 12 px held back are the 8 px indent on the left plus 4 px on the right.
    text(c, ThemeBuilder::symbol(), {x, cell.top() + 20}, term_text,
         KitExtras::fitted_size(ThemeBuilder::symbol(), term_text, 14, cell.width() - 12), Palette::TEXT);
    // Row i takes the left amplitude and column j the right one, the same pairing as the term
    // above it: in the first cell at 30° and 60°, 0.87 × 0.5 explains the 0.43.
    text(c, ThemeBuilder::mono(), {x, cell.top() + 38}, TM::factors_text(m_values.l[i], m_values.r[j]), 11,
         Palette::TEXT_DIM);
    text(c, ThemeBuilder::mono(), {x, cell.bottom() - 6}, "P = " + fmt_pct(term.probability), 12,
         Palette::PINK);
}
