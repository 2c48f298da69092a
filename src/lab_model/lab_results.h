#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <optional>
#include <vector>

// The results of a lab's last rebuild as numbers with their labels and units, and the curves and
// points of its plots. The results panel renders it, exports write it and tests read it, so no
// one has to read a number back from display text. Values and series keep the lab's order.
class LabResults {
public:
    enum class Kind { Prediction, Measured, Fit, Chsh, Note };
    // The emphasis the panel gives a value; Plain leaves it the look's own colour.
    enum class Tone { Text, Accent, Pink, Warning, Success, Dim, Plain };
    // Row: a key and value row; Line: a short line of small type (a fit); Inline: shown inside a
    // control of the lab's own; Hidden: a number for exports only.
    enum class Look { Row, Line, Inline, Hidden };

    struct Value {
        QString label;     // as the panel names it
        QString text = {}; // as the panel shows it; empty for hidden numbers
        std::optional<double> value = std::nullopt;
        QString unit = {};
        std::optional<double> uncertainty = std::nullopt;
        Kind kind = Kind::Prediction;
        Look look = Look::Row;
        Tone tone = Tone::Text;
        QString key = {};  // the number's name in exports; empty: the label
        QString name = {}; // the panel item's object name; empty: the look's default
        QString tip = {};  // what hovering it says (how a fit's p was found); empty: nothing
    };

    // The numbers of a fitted pattern or curve.
    struct Fit {
        double visibility = 0.0, visibility_sigma = 0.0;
        double predicted = 0.0;
        double chi2 = 0.0;
        int dof = 0;
        double p_value = 0.0;
    };

    // The numbers of any fit result with these fields; none when it did not succeed.
    template <class Result>
    static std::optional<Fit> fit_of(const Result& r) {
        if (!r.ok)
            return std::nullopt;
        return Fit{r.visibility, r.visibility_sigma, r.predicted, r.chi2, r.dof, r.p_value};
    }

    enum class SeriesKind { Prediction, Data, Scan };
    struct Series {
        SeriesKind kind = SeriesKind::Prediction;
        QString name; // with the plot's title in front where a plot has one
        QString x_unit;
        QString y_unit;
        std::vector<double> xs;
        std::vector<double> ys;
    };

    void clear();
    void add(Value value);
    // A fit as the panel shows it (`text`), and, when it succeeded, its numbers as hidden values
    // named after `line.label`.
    void add_fit(Value line, const std::optional<Fit>& fit);
    void add_series(Series series);

    const QList<Value>& values() const { return m_values; }
    const QList<Series>& series() const { return m_series; }
    // The first value with this label or key; nullptr when there is none.
    const Value* find(const QString& label) const;

    // "key (unit)": the name of a value's number in exports.
    static QString number_key(const Value& value);
    // What an export's header says of these results: every number under its key (and its
    // uncertainty beside it), then every row and line under its label as the panel shows it.
    QList<QPair<QString, QString>> header() const;

private:
    QList<Value> m_values;
    QList<Series> m_series;
};
