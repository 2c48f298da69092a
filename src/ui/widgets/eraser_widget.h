#pragma once
#include "ui/widgets/eraser_model.h"
#include "ui/widgets/widget_base.h"

class PatternPlot;
class QCheckBox;
class QLabel;

namespace WidgetKit {
class Dial;
} // namespace WidgetKit

// The quantum eraser: a double slit marked by orthogonal polarizer films, an eraser polarizer
// P1 on the photon behind the slits and, with an entangled pair, a polarizer P2 on its twin.
class EraserWidget final : public WidgetBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EraserWidget)
public:
    explicit EraserWidget(QWidget* parent = nullptr);
    QVariantMap defaults() const override;

protected:
    void build() override;

private:
    void _update();
    void show_mode();
    void fit_panel_contents();
    void fit_ket();
    QCheckBox* add_switch(QWidget* row, const char* name, const QString& text,
                          bool EraserModel::Settings::*field);

    // markers, p1_in and p2_in are not parameters: a rebuild keeps them.
    EraserModel::Settings m_settings;
    QString m_ket;

    PatternPlot* m_plot = nullptr;
    WidgetKit::Dial* m_dial_p1 = nullptr;
    WidgetKit::Dial* m_dial_p2 = nullptr;
    QCheckBox* m_p2_box = nullptr;
    QLabel* m_singles = nullptr;
    QLabel* m_coincidences = nullptr;
    QLabel* m_ket_label = nullptr;
};
