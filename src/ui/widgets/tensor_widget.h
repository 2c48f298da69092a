#pragma once
#include "ui/widgets/tensor_model.h"
#include "ui/widgets/widget_base.h"

class QLabel;
class QPainter;

namespace WidgetKit {
class Canvas;
} // namespace WidgetKit

// Two independent two-level states and their product: the product of the two sums written
// out, and a 2 × 2 table of the combined amplitudes with their probabilities.
class TensorWidget final : public WidgetBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TensorWidget)
public:
    explicit TensorWidget(QWidget* parent = nullptr);
    QVariantMap defaults() const override;

protected:
    void build() override;

private:
    void _update();
    void draw(WidgetKit::Canvas& canvas, QPainter& c) const;
    void draw_cell(QPainter& c, QSizeF size, int i, int j) const;

    QStringList m_left, m_right;
    double m_theta = TensorModel::DEFAULT_LEFT_ANGLE;
    double m_phi = TensorModel::DEFAULT_RIGHT_ANGLE;
    TensorModel::Values m_values;

    WidgetKit::Canvas* m_canvas = nullptr;
    QLabel* m_ket_left = nullptr;
    QLabel* m_ket_right = nullptr;
    QLabel* m_ket_product = nullptr;
};
