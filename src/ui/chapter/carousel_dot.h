#pragma once
#include <QPushButton>

// One dot under a carousel: a flat button that never takes focus and is drawn as a disc,
// larger and brighter for the slide shown.
class CarouselDot final : public QPushButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CarouselDot)
public:
    explicit CarouselDot(QWidget* parent = nullptr);

    bool current() const { return m_current; }
    void set_current(bool current);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_current = false;
};
