#pragma once
#include <QPointF>
#include <QPointer>

class Apparatus;
class LabBase;

// The part of a lab that knows which apparatus is selected, hovered and followed: a click
// selects what lies under the pointer and shows it in the inspector; following a stage dims the
// light beyond it and says so on the chip.
class LabSelection final {
public:
    static constexpr double RAY_LENGTH = 20.0;
    static constexpr double STAGE_DISTANCE = 0.5;

    explicit LabSelection(LabBase& lab) : m_lab(lab) {}

    Apparatus* selected() const { return m_selected; }
    Apparatus* focus() const { return m_focus; }
    void select(Apparatus* app);
    // Follows the beam up to `app`, or stops when it is the stage already followed.
    void focus_stage(Apparatus* app);
    // Stops following the beam to a stage (the F key and the chip's button); the selection stays.
    void clear_focus();
    bool beyond_focus(const Apparatus* app) const;

    // The apparatus under a pixel of the view, picked and hovered.
    Apparatus* apparatus_at(const QPointF& pixel) const;
    void pick(const QPointF& pixel) { select(apparatus_at(pixel)); }
    void hover(const QPointF& pixel) { set_hovered(apparatus_at(pixel)); }
    void set_hovered(Apparatus* app);

private:
    void refresh_focus_chip();

    LabBase& m_lab;
    QPointer<Apparatus> m_selected;
    QPointer<Apparatus> m_hovered;
    QPointer<Apparatus> m_focus;
};
