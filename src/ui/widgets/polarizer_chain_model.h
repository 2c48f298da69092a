#pragma once
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

// The numbers, texts, geometry and drag rules of the polarizer chain, without a window: laser
// light prepared at an input angle passes polarizers in beam order on its way to the detector D1.
namespace PolarizerChainModel {

// More polarizers than this are never kept, whatever `max` says: each one adds a lost label to
// the engine's property, and the drawing has no room for more.
constexpr int MAX_POLARIZERS = 32;
constexpr double HANDLE_PICK_RADIUS = 18.0;
constexpr double DISC_PICK_MARGIN = 4.0;
constexpr double DEAD_RADIUS = 3.0;
constexpr double DEFAULT_INPUT_ANGLE = 45.0;
constexpr double COMPACT_WIDTH = 520.0; // narrower canvases get the compact drawing
constexpr double MIN_RADIUS = 8.0;      // discs are 14 … 40 px, less only where neighbours would meet
constexpr int DEFAULT_MAX = 3;
inline const std::vector<double> DEFAULT_CHAIN{0.0, 45.0, 90.0};

// Content values made usable: max clamped to 1 … MAX_POLARIZERS; the angles of `polarizers`
// cut to max (an empty list gives an empty chain, anything that is not a non-empty list the
// default chain; angles are not wrapped); the input angle wrapped into [0, 180), 45 when it is
// not a number.
int max_from(int given);
std::vector<double> angles_from(const QVariant& polarizers, int max);
double input_angle_from(double given);

bool can_add(const std::vector<double>& angles, int max);
bool can_remove(const std::vector<double>& angles);
// The angle of a polarizer added at the end: 45° on an empty chain, else the last angle + 45
// wrapped into [0, 180).
double next_angle(const std::vector<double>& angles);

struct Values {
    std::vector<double> stages; // the light left after each polarizer
    double final_probability = 1.0;
    QString ket;
};
// One fresh engine run over the chain.
Values compute(const std::vector<double>& angles, double input_angle);

// "transmission = cos²(-45°) · … = 12.5 %", or "no polarizer: transmission = 100.0 %".
QString formula(const std::vector<double>& angles, double input_angle, const Values& v);
// The light reaching D1 beside the detector, with the readouts' digits: "12.5%", "50%".
QString detector_text(const Values& v);
// "state at D1:  " and the ket text.
QString ket_line(const Values& v);

struct Geometry {
    double beam_y = 0.0;
    QRectF laser;
    double x0 = 0.0;
    double x1 = 0.0;
    double step = 0.0;
    double radius = 0.0;
    QRectF detector;
    bool compact = false; // laser and detector labels under their boxes

    // Slot 0 is the preparation disc, slot i polarizer i (from 1).
    QPointF slot(int k) const { return {x0 + step * (k + 1), beam_y}; }
};
Geometry geometry(QSizeF canvas, int polarizers);
// The handle of polarizer `index` (from 0).
QPointF handle(const Geometry& g, const std::vector<double>& angles, int index);

// The polarizer a primary press picks (from 0), or -1: the nearest handle closer than 18 px
// (the earlier one on a tie), else the last polarizer whose disc centre lies within r + 4.
int pick(QPointF press, QSizeF canvas, const std::vector<double>& angles);
// The axis polarizer `index` turns to when dragged towards the pointer around its centre;
// none when the pointer lies within the dead radius (3 px) or there is no such polarizer.
std::optional<double> turned(int index, QPointF pointer, QSizeF canvas, const std::vector<double>& angles);

} // namespace PolarizerChainModel
