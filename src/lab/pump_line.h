#pragma once
#include <QList>
#include <QPointF>

class Apparatus;
class LabBase;
namespace Optics {
class CoincidenceCounter;
class HalfWavePlate;
class SPDCSource;
} // namespace Optics

// The part that the labs with entangled photon pairs share: the pump line — a 405 nm laser
// cleaned by a beam splitter, focused, folded by two mirrors, given its polarization and phase,
// into a crystal pair that makes 810 nm signal and idler photons — and placement on the two arms
// that run back along the table from the crystal. Its finish_layout() splits the table into three
// beam paths (pump, signal, idler), staggers the arm labels over three heights, places the
// coincidence counter and sets the camera home.
//
// Each arm apparatus acts on its own photon: the signal arm on "pol1", the idler arm on
// "pol2". The chain order is the order of placement: the pump line first, then the arms.
class PumpLine final {
public:
    static constexpr QPointF BBO_POS{0.12, 0.0};
    static constexpr QPointF SIGNAL_END{-0.56, 0.16};
    static constexpr QPointF IDLER_END{-0.56, -0.16};
    static constexpr QPointF FOLD_POS{0.48, 0.0}; // the second mirror, on the crystal's line
    static constexpr double PUMP_Z = 0.2;
    static constexpr double PUMP_NM = 405.0;
    // Arm labels stand at BEAM_HEIGHT + LABEL_BASE + LABEL_STEP × (i mod 3).
    static constexpr double LABEL_BASE = 0.06;
    static constexpr double LABEL_STEP = 0.03;

    explicit PumpLine(LabBase& lab) : m_lab(lab) {}

    // Sets the controller's pol to "pump" and places the pump line, from the laser to the
    // crystal, with its beam dumps and their stray beams.
    void build();
    // On the signal arm at the fraction t from the crystal (0) to the arm's end (1), facing the
    // end, acting on "pol1"; moved `side` metres across the arm when not 0.
    template <class T>
    T* on_signal(T* app, double t, double side = 0.0) {
        place_on_arm(app, Arm::Signal, t, side);
        return app;
    }
    // The same on the idler arm, acting on "pol2".
    template <class T>
    T* on_idler(T* app, double t) {
        place_on_arm(app, Arm::Idler, t, 0.0);
        return app;
    }
    // After the last apparatus: the beam paths, the arm labels, the counter, the camera home.
    void finish_layout();

    Optics::SPDCSource* bbo() const { return m_bbo; }
    Optics::HalfWavePlate* hwp() const { return m_pump_hwp; }
    Optics::CoincidenceCounter* counter() const { return m_counter; }
    const QList<Apparatus*>& pump_path() const { return m_pump_path; }
    const QList<Apparatus*>& signal_path() const { return m_signal_path; }
    const QList<Apparatus*>& idler_path() const { return m_idler_path; }

    // The distance from the crystal to the end of the signal arm (the idler arm is as long).
    static double signal_arm_length();

private:
    enum class Arm { Signal, Idler };
    void place_on_arm(Apparatus* app, Arm arm, double t, double side);

    LabBase& m_lab;
    Optics::SPDCSource* m_bbo = nullptr;
    Optics::HalfWavePlate* m_pump_hwp = nullptr;
    Optics::CoincidenceCounter* m_counter = nullptr;
    QList<Apparatus*> m_pump_path;
    QList<Apparatus*> m_signal_path;
    QList<Apparatus*> m_idler_path;
};
