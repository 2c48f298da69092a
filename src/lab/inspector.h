#pragma once
#include "lab/apparatus.h"

#include <QPointer>
#include <QWidget>

class QBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;

// The inspector of the lab HUD: the selected apparatus's name, its description and one control
// per parameter, in the order of its parameters, and a button that sends the camera to it.
// Built when the selection changes; its controls follow the apparatus after every change.
//
// Where its panel is too short for everything, the inspector folds what explains rather than
// what acts: first the description behind a button that unfolds it, then the help lines, which
// become the captions' tooltips. The controls themselves stay in view as long as they fit.
class Inspector final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Inspector)
public:
    static constexpr int ITEM_SPACING = 8;

    explicit Inspector(QWidget* parent = nullptr);

    // Shows `app`, or the hint to pick one with nothing; `touch` words the hint for fingers.
    void show_apparatus(Apparatus* app, bool touch);
    // Every control shows its parameter's current value.
    void sync();
    Apparatus* apparatus() const { return m_apparatus; }

    QLabel* title() const { return m_title; }
    QWidget* box() const { return m_box; }
    QPushButton* about_button() const { return m_about; }
    bool description_folded() const;
    bool help_folded() const { return m_help_folded; }

Q_SIGNALS:
    void look_at(Apparatus* app);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void clear();
    // Folds as little as the room allows.
    void fit();
    void fold(bool description, bool help);

    QPointer<Apparatus> m_apparatus;
    QLabel* m_title = nullptr;
    QWidget* m_box = nullptr;
    QBoxLayout* m_box_layout = nullptr;
    QScrollArea* m_scroll = nullptr;
    QList<QWidget*> m_items;
    QWidget* m_description = nullptr;
    QPushButton* m_about = nullptr;
    bool m_unfolded_by_reader = false;
    bool m_help_folded = false;
};
