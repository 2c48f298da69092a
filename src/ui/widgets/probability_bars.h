#pragma once
#include "ui/widgets/probability_bars_model.h"
#include "ui/widgets/widget_base.h"

#include <vector>

class QLabel;
class QPainter;

namespace WidgetKit {
class Canvas;
class Slider;
} // namespace WidgetKit

// A superposition of labelled outcomes with real amplitudes: one amplitude bar and one
// probability bar per outcome, and a slider per amplitude; the other amplitudes rescale at once
// so that the probabilities add up to 1.
class ProbabilityBars final : public WidgetBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProbabilityBars)
public:
    explicit ProbabilityBars(QWidget* parent = nullptr);
    QVariantMap defaults() const override;

protected:
    void build() override;

private:
    void _update();
    void rescale(int k, double v);
    void apply(const ProbabilityBarsModel::Normalized& n);
    void draw(WidgetKit::Canvas& canvas, QPainter& c) const;

    QStringList m_labels;
    std::vector<double> m_amplitudes;
    std::vector<double> m_probabilities;
    QString m_ket;
    bool m_lock = false;

    WidgetKit::Canvas* m_canvas = nullptr;
    std::vector<WidgetKit::Slider*> m_sliders;
    QLabel* m_norm = nullptr;
    QLabel* m_ket_label = nullptr;
};
