#pragma once
#include "lab/pump_line.h"

#include <string>

class SlitLabBase;
namespace Optics {
class Detector;
class Polarizer;
class Wall;
} // namespace Optics

// The part of the entangled labs with the polarized double slit of experiment 3 on the signal
// arm: the pump line, then a lens, the slit mask with a polarizer film on each slit, the eraser
// polarizer P1 and the scanning detector D1; on the idler arm a lens, an optional wall, an
// optional polarizer P2 and the stationary detector D2. The slit lab it builds predicts the
// singles on D1 and the coincidences of D1 and D2 (both photons alive, the idler at D2) from
// the 810 nm pattern of the pairs, while the beams start violet at the pump.
class EntangledSlit final {
public:
    static constexpr double PAIR_NM = 810.0;
    static constexpr double RESULTS_WIDTH = 1000.0;
    static constexpr double FILM_GAP = 0.012;   // m past the slit
    static constexpr double FILM_SIDE = 0.0045; // m off the arm, one film per slit
    static constexpr double SCAN_HALF_RANGE_MM = 2.0;
    // The idler's path property: "D2", or "wall" once a wall absorbed it.
    static constexpr char IDLER_PATH_PROP[] = "idler_path";

    struct Options {
        bool idler_polarizer = false; // P2
        bool wall = false;
        double slit_to_detector_m = 0.43;
    };

    // Gives the lab the wide results panel the two plots need.
    explicit EntangledSlit(SlitLabBase& lab);

    // The whole apparatus; the lab's build() calls it first.
    void build(const Options& options);

    const PumpLine& pump() const { return m_pump; }
    Optics::Polarizer* pa() const { return m_pa; }
    Optics::Polarizer* pb() const { return m_pb; }
    Optics::Polarizer* p1() const { return m_p1; }
    Optics::Polarizer* p2() const { return m_p2; } // nullptr without the idler polarizer
    Optics::Wall* wall() const { return m_wall; }  // nullptr without the wall
    Optics::Detector* d2() const { return m_d2; }

    // Where the signal-arm apparatus stand, as fractions of the arm from the crystal, when the
    // slit lies `slit_to_detector_m` before the scanning detector.
    struct ArmFractions {
        double lens;
        double slit;
        double films;
        double eraser;
    };
    static ArmFractions arm_fractions(double slit_to_detector_m);

private:
    SlitLabBase& m_lab;
    PumpLine m_pump;
    Optics::Polarizer* m_pa = nullptr;
    Optics::Polarizer* m_pb = nullptr;
    Optics::Polarizer* m_p1 = nullptr;
    Optics::Polarizer* m_p2 = nullptr;
    Optics::Wall* m_wall = nullptr;
    Optics::Detector* m_d2 = nullptr;
};
