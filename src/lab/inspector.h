#pragma once
#include <QPointer>
#include <QWidget>

class Apparatus;
class QBoxLayout;
class QLabel;

// The inspector of the lab HUD: the selected apparatus's name, its description and one control
// per parameter, in the order of its parameters, and a button that sends the camera to it.
// Built only when the selection changes.
class Inspector final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Inspector)
public:
    static constexpr int ITEM_SPACING = 8;

    explicit Inspector(QWidget* parent = nullptr);

    // Shows `app`, or the hint to pick one with nothing; `touch` words the hint for fingers.
    void show_apparatus(Apparatus* app, bool touch);

    QLabel* title() const { return m_title; }
    QWidget* box() const { return m_box; }

Q_SIGNALS:
    void look_at(Apparatus* app);

private:
    void clear();

    QLabel* m_title = nullptr;
    QWidget* m_box = nullptr;
    QBoxLayout* m_box_layout = nullptr;
    QList<QWidget*> m_items;
};
