#pragma once
#include "ui/widgets/apple_evolution_model.h"
#include "ui/widgets/widget_base.h"

#include <QMetaObject>

class QLabel;
class QPainter;
class QPushButton;

namespace WidgetKit {
class Canvas;
class Slider;
} // namespace WidgetKit

// A three-outcome state evolving in time t from |red⟩ toward |rotten⟩ while |eaten⟩ keeps its
// share: three probability bars, a time slider, playback on the frame loop and snapshots.
class AppleEvolution final : public WidgetBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppleEvolution)
public:
    explicit AppleEvolution(QWidget* parent = nullptr);
    ~AppleEvolution() override;
    QVariantMap defaults() const override;

    bool playing() const { return m_playing; }
    double time() const { return m_t; }

protected:
    void build() override;

private:
    void _update();
    void set_time(double t);
    void toggle_play();
    void set_playing(bool playing);
    void on_frame(double dt);
    void draw(WidgetKit::Canvas& canvas, QPainter& c) const;

    double m_t = 0.0;
    bool m_playing = false;
    AppleEvolutionModel::Values m_values;
    QMetaObject::Connection m_frame;

    WidgetKit::Canvas* m_canvas = nullptr;
    WidgetKit::Slider* m_slider = nullptr;
    QPushButton* m_play = nullptr;
    QLabel* m_angle = nullptr;
    QLabel* m_state = nullptr;
};
