#pragma once
#include "lab/slit_lab_base.h"

#include <QList>
#include <QPointF>

namespace Optics {
class CoincidenceCounter;
class HalfWavePlate;
class SPDCSource;
} // namespace Optics

// The base of the labs with entangled photon pairs. It builds the pump line that all of them
// share — a 405 nm laser cleaned by a beam splitter, focused, folded by two mirrors, given its
// polarization and phase, into a crystal pair that makes 810 nm signal and idler photons — and
// offers placement on the two arms that run back along the table from the crystal. Its
// finish_layout() splits the table into three beam paths (pump, signal, idler), staggers the
// arm labels over three heights, places the coincidence counter and sets the camera home.
//
// Each arm apparatus acts on its own photon: the signal arm on "pol1", the idler arm on
// "pol2". The chain order is the order of placement: the pump line first, then the arms.
class EntangledLabBase : public SlitLabBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EntangledLabBase)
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

    EntangledLabBase(const ScreenContext& context, const QString& chapter_id, QWidget* parent = nullptr);
    ~EntangledLabBase() override;

    Optics::SPDCSource* bbo() const { return m_bbo; }
    Optics::HalfWavePlate* pump_hwp() const { return m_pump_hwp; }
    Optics::CoincidenceCounter* counter() const { return m_counter; }
    // The detectors count the crystal's pairs, at twice the pump's wavelength.
    double detector_wavelength_nm() const override;
    const QList<Apparatus*>& pump_path() const { return m_pump_path; }
    const QList<Apparatus*>& signal_path() const { return m_signal_path; }
    const QList<Apparatus*>& idler_path() const { return m_idler_path; }

    // The distance from the crystal to the end of the signal arm (the idler arm is as long).
    static double signal_arm_length();

protected:
    // Sets the controller's pol to "pump" and places the pump line, from the laser to the
    // crystal, with its beam dumps and their stray beams.
    void build_pump();

    // On the signal arm at the fraction t from the crystal (0) to the arm's end (1), facing the
    // end, acting on "pol1"; moved `side` metres across the arm when not 0.
    template <class T>
    T* on_signal(T* app, double t, double side = 0.0) {
        place_on_arm(app, SIGNAL_END, t, side, "pol1", m_signal_path);
        return app;
    }
    // The same on the idler arm, acting on "pol2".
    template <class T>
    T* on_idler(T* app, double t) {
        place_on_arm(app, IDLER_END, t, 0.0, "pol2", m_idler_path);
        return app;
    }

    // After the last apparatus: the beam paths, the arm labels, the counter, the camera home.
    void finish_layout();

private:
    void place_on_arm(Apparatus* app, const QPointF& end, double t, double side, const char* pol,
                      QList<Apparatus*>& path);

    Optics::SPDCSource* m_bbo = nullptr;
    Optics::HalfWavePlate* m_pump_hwp = nullptr;
    Optics::CoincidenceCounter* m_counter = nullptr;
    QList<Apparatus*> m_pump_path;
    QList<Apparatus*> m_signal_path;
    QList<Apparatus*> m_idler_path;
};
