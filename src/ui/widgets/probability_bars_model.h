#pragma once
#include <QString>
#include <QStringList>
#include <vector>

// The numbers, texts and geometry of the probability bars, without a window.
namespace ProbabilityBarsModel {

inline const QStringList DEFAULT_LABELS{"A", "B"};
inline const std::vector<double> DEFAULT_AMPLITUDES{0.5, 0.8660254037844386};

// Labels the engine takes (else the defaults); amplitudes filled with 0 or cut to one per label,
// with values that are not finite read as 0.
QStringList labels_from(const QStringList& given);
std::vector<double> amplitudes_for(const QStringList& labels, const std::vector<double>& given);

struct Normalized {
    std::vector<double> amplitudes;
    std::vector<double> probabilities;
    QString ket;
};
// Through the engine; an all-zero state puts the whole amplitude on the first label.
Normalized normalize_via_orvane(const QStringList& labels, const std::vector<double>& amplitudes);

// The slider of label k moved to v: the others rescale (keeping ratios and signs) so that the
// probabilities add up to 1, or share the rest equally when they had no weight left.
Normalized rescale(const QStringList& labels, const std::vector<double>& amplitudes, int k, double v);

QString slider_caption(const QString& label);
QString norm_text(const std::vector<double>& probabilities);
QString bar_probability_text(double amplitude, double probability);

struct Geometry {
    double bar_width = 0.0;
    double zero_line = 0.0;   // y of the amplitude zero line
    double scale = 0.0;       // pixels per unit of amplitude
    double baseline = 0.0;    // y of the probability baseline
    double prob_height = 0.0; // pixels for probability 1
    double bar_x(int i) const;
};
constexpr double LEFT = 56.0;
constexpr double GAP = 18.0;
constexpr double MIN_BAR = 16.0;
Geometry geometry(double width, double height, int count);

} // namespace ProbabilityBarsModel
