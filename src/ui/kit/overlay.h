#pragma once
#include <QWidget>

// A layer over the whole of its parent screen: a black veil at 60 % opacity under a panel.
// Pressing the veil, or Esc, dismisses it. Esc is taken before any control sees it, so
// nothing behind the overlay acts on it too.
class Overlay : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Overlay)
public:
    explicit Overlay(QWidget* parent);
    ~Overlay() override;

    virtual void dismiss() = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool m_catching_keys = false;
};
