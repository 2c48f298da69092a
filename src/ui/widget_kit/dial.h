#pragma once
#include "ui/theme/palette.h"

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QWidget>

namespace WidgetKit {

// A polarizer disc turned by dragging: the hatched disc with its transmission axis, a handle on
// the rim, the title above and the angle below. Angles wrap at 180° (360° with full_turn).
class Dial final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Dial)
public:
    static constexpr int MIN_WIDTH = 104;
    static constexpr int MIN_HEIGHT = 124;
    static constexpr double DEAD_RADIUS = 2.0;
    static constexpr double GRAB_MARGIN = 12.0; // presses up to R + 12 from the centre start a drag

    struct Geometry {
        double radius = 0.0;
        QPointF centre;
        QPointF handle;
    };
    // R = max(12, min(W, H − 44)/2 − 10); C = (W/2, 20 + R + 2); the handle at C + R·(cos a, −sin a).
    static Geometry geometry(QSizeF size, double angle_deg);

    explicit Dial(const QString& title = {}, double angle = 0.0, QWidget* parent = nullptr);

    double angle() const { return m_angle; }
    // Redraws; announces nothing.
    void set_angle(double degrees);
    QString title() const { return m_title; }
    void set_title(const QString& title);
    QColor color() const { return m_color; }
    void set_color(const QColor& color);
    bool full_turn() const { return m_full_turn; }
    void set_full_turn(bool full_turn);
    // The whole dial drawn at this opacity (a dimmed, switched-off polarizer).
    void set_opacity(double opacity);
    bool dragging() const { return m_dragging; }

Q_SIGNALS:
    // The user turned the dial to a new whole-degree angle.
    void changed(double angle_deg);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void turn_to(QPointF pointer);

    double m_angle = 0.0;
    QString m_title;
    QColor m_color = Palette::POLARIZER;
    bool m_full_turn = false;
    double m_opacity = 1.0;
    bool m_dragging = false;
};

} // namespace WidgetKit
