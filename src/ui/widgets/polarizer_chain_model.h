#pragma once
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariant>

#include <vector>

// The numbers, texts, geometry and drag rules of the polarizer chain: laser light prepared at
// an input angle passes polarizers in beam order on its way to the detector D1.
class PolarizerChainModel final {
public:
    // More polarizers than this are never kept, whatever `max` says: each one adds a lost label
    // to the engine's property, and the drawing has no room for more.
    static constexpr int MAX_POLARIZERS = 32;
    static constexpr double HANDLE_PICK_RADIUS = 18.0;
    static constexpr double DISC_PICK_MARGIN = 4.0;
    static constexpr double DEAD_RADIUS = 3.0;

    // Angles from `polarizers` (an empty list gives an empty chain, anything that is not a
    // non-empty list the default chain), the input angle wrapped into [0, 180), max ≥ 1, the chain
    // cut to max.
    void set_params(const QVariant& polarizers, double input_angle, int max);

    // Fresh engine run over the chain: stage and final probabilities and the ket text.
    void update();

    bool can_add() const;
    bool can_remove() const;
    // A polarizer at 45° on an empty chain, else at the last angle + 45 wrapped into [0, 180).
    void add();
    void remove_last();
    void set_input_angle(double degrees);

    const std::vector<double>& angles() const { return m_angles; }
    double input_angle() const { return m_input_angle; }
    int max() const { return m_max; }
    const std::vector<double>& stages() const { return m_stages; }
    double final_probability() const { return m_final; }
    const QString& ket_text() const { return m_ket; }

    // "transmission = cos²(-45°) · … = 12.5 %", or "no polarizer: transmission = 100.0 %".
    QString formula() const;
    // "state at D1:  " and the ket text.
    QString ket_line() const;

    struct Geometry {
        double beam_y = 0.0;
        QRectF laser;
        double x0 = 0.0;
        double x1 = 0.0;
        double step = 0.0;
        double radius = 0.0;
        QRectF detector;

        // Slot 0 is the preparation disc, slot i polarizer i (from 1).
        QPointF slot(int k) const { return {x0 + step * (k + 1), beam_y}; }
    };
    static Geometry geometry(QSizeF canvas, int polarizers);
    // The handle of polarizer `index` (from 0).
    QPointF handle(const Geometry& g, int index) const;

    // The polarizer a primary press picks (from 0), or -1: the nearest handle closer than 18 px
    // (the earlier one on a tie), else the last polarizer whose disc centre lies within r + 4.
    int pick(QPointF press, QSizeF canvas) const;
    // Turns polarizer `index` towards the pointer around its centre (dead radius 3 px); false when
    // the pointer was ignored.
    bool turn(int index, QPointF pointer, QSizeF canvas);

private:
    std::vector<double> m_angles;
    double m_input_angle = 45.0;
    int m_max = 3;
    std::vector<double> m_stages;
    double m_final = 1.0;
    QString m_ket;
};
