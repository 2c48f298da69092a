#pragma once
#include <QWidget>

// A frame as wide as its column and as high as its content's aspect ratio asks, up to
// `max_height` (0: no limit). Children fill it, except those tagged with set_side(), which
// keep their minimum size and sit 8 units from the left or right edge, centred vertically.
class FitWidthBox final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FitWidthBox)
public:
    explicit FitWidthBox(QWidget* parent = nullptr);

    double ratio() const { return m_ratio; }
    void set_ratio(double ratio);
    double max_height() const { return m_max_height; }
    void set_max_height(double max_height);

    // "left" or "right"; any other text makes the child fill the box again.
    static void set_side(QWidget* child, const QString& side);

    // The height for a width: width / ratio (the ratio at least 0.01), capped by max_height.
    double fitted_height(double width) const;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();

    double m_ratio = 16.0 / 9.0;
    double m_max_height = 0.0;
};
