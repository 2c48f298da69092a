#pragma once
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The phase factor of a travelling photon: one arrow e^{iks} over the distance s (single mode),
// or two path arrows added tip to tail over the path difference Δ (sum mode). Holds the values,
// the engine results, the readout texts, the canvas geometry and the winding drag rule.
// Complex numbers are (re, im) as QPointF.
class PhasorModel final {
public:
    enum class Mode { Single, Sum };
    static constexpr int SAMPLES = 181;
    static constexpr double DEAD_RADIUS = 3.0;
    static constexpr double DEFAULT_WAVELENGTH_NM = 405.0;
    static const QStringList MODES;       // "single", "sum"
    static const QStringList MODE_TITLES; // the drop-down entries, in the same order

    PhasorModel();

    // A mode outside MODES acts as "single"; a wavelength that is not a positive finite number
    // acts as 405 nm. s starts at 0.25 and Δ at 0.
    void set_params(const QString& mode, double wavelength_nm);

    Mode mode() const { return m_mode; }
    void set_mode(Mode mode) { m_mode = mode; }
    int mode_index() const { return m_mode == Mode::Sum ? 1 : 0; }
    // s in the single mode, Δ in the sum mode; each mode keeps its own.
    double value() const { return m_mode == Mode::Sum ? m_delta : m_s; }
    void set_value(double v);
    // The slider's range top for the mode: 3 (s) or 2 (Δ); the bottom is 0.
    double range_top() const;
    QString slider_caption() const;

    // 182 fresh engine systems: the current value and the curve.
    void update();

    double wavelength() const { return m_lambda; } // metres
    double k() const { return m_k; }               // rad/m
    double phase() const;                          // k·value·λ, radians
    QPointF arrow() const { return m_arrow; }      // single mode
    QPointF path_a() const { return m_a; }         // sum mode
    QPointF path_b() const { return m_b; }
    QPointF sum() const { return m_a + m_b; }
    const std::vector<double>& curve_x() const { return m_curve_x; }
    const std::vector<double>& curve_y() const { return m_curve_y; }
    // Samples of the curve travelled so far in the single mode: round(s/3·180) + 1 in 1 … 181.
    int travelled() const;

    QString k_line() const;
    QString phase_line() const;
    QString value_lines() const;
    QString norm_line() const;
    QString x_caption() const;
    QString y_caption() const;
    double y_top() const; // y range −1.15 … 1.15 (single) or 0 … 4.3 (sum)
    double y_bottom() const;

    // The arrow of one path for a distance x in wavelengths, and the two paths for a path
    // difference x, straight from the engine.
    QPointF single_arrow(double x) const;
    void two_paths(double x, QPointF& a, QPointF& b) const;

    struct Geometry {
        QPointF origin;
        double unit = 0.0;
        QPointF to_px(QPointF z) const { return origin + unit * QPointF(z.x(), -z.y()); }
    };
    // O = (W/2, H/2 + 8); u = max(20, (min(W, H) − 48)/2) single, /4 sum.
    Geometry geometry(QSizeF canvas) const;
    // The value a pointer winds to: the turn fraction about the pivot (O, or the tip of arrow a
    // in the sum mode) placed in the whole turn nearest the current value, snapped to 0.01 and
    // clamped to the range. None within 3 px of the pivot.
    std::optional<double> wind(QPointF pointer, QSizeF canvas) const;

private:
    Mode m_mode = Mode::Single;
    double m_lambda = DEFAULT_WAVELENGTH_NM * 1e-9;
    double m_k = 0.0;
    double m_s = 0.25;
    double m_delta = 0.0;
    QPointF m_arrow;
    QPointF m_a;
    QPointF m_b;
    std::vector<double> m_curve_x;
    std::vector<double> m_curve_y;
};
