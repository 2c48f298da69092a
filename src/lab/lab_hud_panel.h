#pragma once
#include <QFrame>

class QBoxLayout;
class QLabel;

// One panel of the lab HUD in the "Hud" style: a heading over its content. It keeps every
// press, drag and wheel turn that lands on it, so clicks on a panel never reach the table.
class HudPanel final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HudPanel)
public:
    // `key` also names the panel ("HudPanel_state"); no heading when `heading` is empty.
    HudPanel(const QString& key, const QString& heading, int spacing, QWidget* parent = nullptr);

    const QString& key() const { return m_key; }
    QBoxLayout* content() const { return m_layout; }
    QLabel* heading() const { return m_heading; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QString m_key;
    QBoxLayout* m_layout = nullptr;
    QLabel* m_heading = nullptr;
};
