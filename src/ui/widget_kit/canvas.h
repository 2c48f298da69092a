#pragma once
#include <QPointF>
#include <QWidget>

#include <functional>

class QPainter;

namespace WidgetKit {

// One pointer event as the canvas hands it on: mouse buttons, mouse motion and the first touch
// point (a touch acts as the primary button).
struct PointerEvent {
    enum class Kind { Press, Move, Release };
    Kind kind = Kind::Press;
    QPointF pos;
    bool primary = false; // the primary button (or a touch) pressed or released; held while moving

    bool primary_press() const { return kind == Kind::Press && primary; }
    bool primary_release() const { return kind == Kind::Release && primary; }

    // A primary press starts a drag and its release ends it; true for the press and the moves
    // of a drag, which are the events that move the dragged value.
    bool drags(bool& dragging) const {
        if (primary_press())
            dragging = true;
        else if (primary_release())
            dragging = false;
        return kind != Kind::Release && dragging;
    }
};

// A drawing surface that hands its drawing and its pointer input to the widget that owns it.
// It expands both ways, keeps the pointer events over it for itself, clips to its rectangle
// and redraws when its size changes. Owners call update() at the end of each change.
class Canvas final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Canvas)
public:
    // Called with the canvas and a painter that antialiases, clipped to the canvas.
    using DrawFn = std::function<void(Canvas&, QPainter&)>;
    using InputFn = std::function<void(Canvas&, const PointerEvent&)>;

    explicit Canvas(DrawFn draw = {}, InputFn input = {}, QWidget* parent = nullptr);

    DrawFn draw_fn;
    InputFn input_fn;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void deliver(PointerEvent::Kind kind, QPointF pos, bool primary);
};

} // namespace WidgetKit
