/*
 * Exports running labs as CSV, SVG and PNG and compares what was written with the state of the lab
 * it came from. The CSV tests put a lab into a known state, pass it through collect and to_csv,
 * and read the bytes back with a small parser that shares no code with the exporter. Expected
 * numbers are mostly taken from the live lab or its plot, so the tests follow a change in the
 * physics but catch a lost row, unit or label. The picture test walks the SVG as XML, then checks
 * the size and one corner pixel of the PNG.
 */
#include "lab/lab_base_fixture.h"
#include "lab/lab_export.h"
#include "lab/optics/polarizer.h"
#include "lab/plot_export.h"
#include "lab/slit_lab_base.h"
#include "labs/exp1/exp1_lab.h"
#include "labs/exp2/exp2_lab.h"
#include "labs/exp4/exp4_lab.h"
#include "labs/exp4/exp4_statistics.h"
#include "engine/orvane_system.h"
#include "ui/widget_kit/pattern_plot.h"

#include <QTimeZone>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <map>

using lab_test::LabScreen;

namespace {

// A CSV export read back the way a script would: the "# key: value" lines, the column line
// and the rows, split at the commas outside quotes.
struct ReadBack {
    // Looked up with at() in the tests, so a missing key throws and fails the test instead of
    // reading as an empty value. A key written twice keeps its last value.
    std::map<QString, QString> header;
    QStringList first_comments;
    QStringList columns;
    std::vector<QStringList> rows;
};

// Splits one line into fields and takes off the quoting. The line a,"b,""c""" gives two fields, a
// and b,"c": the comma inside the quotes is text, and each doubled quote becomes one.
QStringList split_csv(const QString& line) {
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar ch = line[i];
        // The doubled quote must be tested before the single one, or the first half of the pair
        // would end the quoted part and a later comma would split the field.
        if (quoted && ch == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
            field += u'"';
            ++i;
        } else if (ch == u'"') {
            quoted = !quoted;
        } else if (ch == u',' && !quoted) {
            fields << field;
            field.clear();
        } else {
            field += ch;
        }
    }
    // No comma follows the last field, so it is added here. A line that ends in a comma therefore
    // still gets its empty last field.
    fields << field;
    return fields;
}

// Sorts lines by where they stand: "# " lines go to the header, the first other line names the
// columns, and the rest are rows. Lines are cut at each line break before quotes are looked at, so
// a quoted field must not hold one.
ReadBack read_back(const QByteArray& csv) {
    ReadBack out;
    for (const QString& line : QString::fromUtf8(csv).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(QStringLiteral("# "))) {
            // Only a colon followed by a space separates key from value, so "# link: lab:exp1"
            // splits after link and the colon in lab:exp1 stays in the value. In "# lab: exp1" the
            // colon is at 5, the key is the 3 characters from 2, and the value starts at 7.
            const qsizetype colon = line.indexOf(QStringLiteral(": "));
            if (colon < 0)
                out.first_comments << line;
            else
                out.header[line.mid(2, colon - 2)] = line.mid(colon + 2);
        } else if (out.columns.isEmpty()) {
            out.columns = split_csv(line);
        } else {
            out.rows.push_back(split_csv(line));
            // An unquoted comma in a name would show up here as a row with one field too many. The
            // row is kept all the same, so the test goes on and reports its other failures too.
            EXPECT_EQ(out.rows.back().size(), out.columns.size()) << line.toStdString();
        }
    }
    return out;
}

std::vector<QStringList> of_kind(const ReadBack& r, const QString& kind) {
    std::vector<QStringList> out;
    // value(0) yields an empty string for a row without fields, where an index would be out of
    // range.
    for (const QStringList& row : r.rows)
        if (row.value(0) == kind)
            out.push_back(row);
    return out;
}

} // namespace

TEST(LabExport, ThePolarizerLabWritesItsResultsInTheHeader) {
    LabScreen screen;
    Exp1Lab& lab = screen.open_lab<Exp1Lab>(QStringLiteral("exp1"));
    lab.p2()->set_param(QStringLiteral("enabled"), true);
    lab.p3()->set_param(QStringLiteral("enabled"), true);
    screen.frames();
    lab.counting().toggle();
    lab.counting().advance(2.0);
    // A fixed time in UTC lets the date line be compared as exact text, with the Z at its end.
    const QDateTime when(QDate(2024, 5, 1), QTime(12, 30), Qt::UTC);
    const ReadBack r = read_back(LabExport::to_csv(LabExport::collect(lab, when)));

    EXPECT_EQ(r.first_comments, QStringList{"# Orlamund lab export"});
    EXPECT_EQ(r.header.at("lab"), "exp1");
    // The link holds just the two parameters changed above. The angles of P2 and P3 are still at
    // their start values and so are left out.
    EXPECT_EQ(r.header.at("link"), "lab:exp1?P2.enabled=1&P3.enabled=1");
    EXPECT_EQ(r.header.at("date"), "2024-05-01T12:30:00Z");
    EXPECT_EQ(r.header.at("engine"), "orvane " + QString::fromStdString(OrvaneSystem::engine_version()));
    // 0.125 has a short exact decimal form, so it comes through the text unchanged and needs no
    // wider tolerance.
    EXPECT_DOUBLE_EQ(r.header.at("transmission").toDouble(), 0.125);
    EXPECT_NEAR(r.header.at("predicted rate D1 (counts/s)").toDouble(), 0.125 * Exp1Lab::I0, 1e-9);
    EXPECT_EQ(r.header.at("Transmission to D1"), "12.5 %"); // the result rows as shown
    EXPECT_EQ(r.header.at("counting time (s)"), "2");

    EXPECT_EQ(r.columns, (QStringList{"kind", "series", "x", "x_unit", "y", "y_unit"}));
    const std::vector<QStringList> counts = of_kind(r, "count");
    ASSERT_EQ(counts.size(), 1u);
    // In a count row x is the counting time, here the 2 s advanced above, and y is the number of
    // clicks, which has to equal the live counter.
    EXPECT_EQ(counts[0], (QStringList{"count", "D1", "2", "s",
                                      QString::number(lab.counting().acquisition().count("D1")), "counts"}));
    EXPECT_TRUE(of_kind(r, "prediction").empty()); // this lab draws no curve
}

TEST(LabExport, TheSlitLabWritesScanCurveAndLabelledData) {
    LabScreen screen;
    Exp2Lab& lab = screen.open_lab<Exp2Lab>(QStringLiteral("exp2"));
    lab.set_scan_steps(5);
    lab.scan_start();
    // Each pass advances by one dwell time, enough for one point. The limit of 20 passes ends the
    // loop if a scan of 5 points never finishes.
    for (int i = 0; i < 20 && lab.scan_running(); ++i)
        lab.scan_advance(lab.scan_dwell());
    screen.frames();
    ASSERT_EQ(lab.scan_points().size(), 5);
    const QByteArray csv = LabExport::to_csv(LabExport::collect(lab, QDateTime::currentDateTime()));
    const ReadBack r = read_back(csv);

    EXPECT_NEAR(r.header.at("singles visibility").toDouble(), lab.slit_result()->profile.visibility(), 1e-9);
    EXPECT_TRUE(r.header.at("lab data").contains("simulated")) << r.header.at("lab data").toStdString();

    const std::vector<QStringList> scan = of_kind(r, "scan");
    ASSERT_EQ(scan.size(), 5u);
    for (qsizetype i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(scan[i][2].toDouble(), lab.scan_points()[i].x_mm);
        EXPECT_EQ(scan[i][3], "mm");
        EXPECT_EQ(scan[i][4].toLongLong(), lab.scan_points()[i].n);
        // The unit carries the dwell time, which a reader needs to turn counts into a rate: 30
        // counts in 0.5 s are 60 counts/s.
        EXPECT_EQ(scan[i][5], "counts in 0.5 s");
    }

    // The curve of the plot, point for point, in the plot's units; the detector line is left out.
    const PatternPlot* plot = lab.plot();
    ASSERT_NE(plot, nullptr);
    const std::vector<QStringList> curve = of_kind(r, "prediction");
    // Counts the prediction rows met so far and serves as the index into the plotted series, so
    // the rows must come in the order of the plot.
    size_t quantum = 0;
    for (const QStringList& row : curve) {
        EXPECT_EQ(row[3], "mm");
        EXPECT_EQ(row[5], "counts/s");
        EXPECT_NE(row[1], "detector");
        if (row[1] == "quantum prediction") {
            EXPECT_NEAR(row[2].toDouble(), plot->series[0].xs[quantum], 1e-6);
            // The tolerance is absolute near zero and relative for large rates: 1e-6 at a dark
            // fringe, about 1e-3 at 1000 counts/s.
            EXPECT_NEAR(row[4].toDouble(), plot->series[0].ys[quantum],
                        1e-6 * (1.0 + plot->series[0].ys[quantum]));
            ++quantum;
        }
    }
    // The loop alone would pass if rows at the end of the curve were missing; the count rules that
    // out.
    EXPECT_EQ(quantum, plot->series[0].xs.size());
    const std::vector<QStringList> data = of_kind(r, "data");
    ASSERT_FALSE(data.empty());
    for (const QStringList& row : data)
        EXPECT_TRUE(row[1].contains("simulated")) << row[1].toStdString();
}

TEST(LabExport, TheBellLabWritesItsFitAndChshWithTheirNumbers) {
    LabScreen screen;
    Exp4Lab& lab = screen.open_lab<Exp4Lab>(QStringLiteral("exp4"));
    const ReadBack r = read_back(LabExport::to_csv(LabExport::collect(lab, QDateTime::currentDateTime())));

    // Numbers are written with ten significant digits.
    const auto expect_written = [&r](const QString& key, double value) {
        // Rounding to ten significant digits moves a value by at most 5e-10 of its size, so a
        // relative 1e-9 leaves room for it. The absolute value keeps the tolerance positive for a
        // negative number.
        EXPECT_NEAR(r.header.at(key).toDouble(), value, 1e-9 * std::abs(value)) << key.toStdString();
    };
    const QString fit = Exp4Lab::SIMULATED_GRID_FIT_KEY;
    // The fit's key is also the prefix for the keys of its separate numbers, which are compared
    // only once the fit has succeeded.
    ASSERT_TRUE(lab.grid_fit().ok);
    EXPECT_EQ(r.header.at(fit), Exp4Statistics::fit_text(lab.grid_fit()));
    expect_written(fit + " visibility", lab.grid_fit().visibility);
    expect_written(fit + " visibility uncertainty", lab.grid_fit().visibility_sigma);
    EXPECT_EQ(r.header.at(fit + " dof").toInt(), lab.grid_fit().dof);
    EXPECT_EQ(r.header.at(Exp4Lab::CHSH_KEY), Exp4Statistics::chsh_text(lab.chsh()));
    expect_written("CHSH S", lab.chsh().counted.s);
    expect_written("CHSH S uncertainty", lab.chsh().counted.sigma);
    expect_written("CHSH S predicted", lab.chsh().predicted.s);
    expect_written("predicted rate D1·D2 (counts/s)", lab.acquisition_channels().back().rate);

    // The curve in degrees, the angle scan named as simulated; the β marker is no data.
    const std::vector<QStringList> curve = of_kind(r, "prediction");
    // Equal counts mean that the first series is written whole and that no other line of the plot,
    // such as the marker, adds prediction rows.
    ASSERT_EQ(curve.size(), lab.coincidence_curve()->series[0].xs.size());
    for (const QStringList& row : curve) {
        EXPECT_EQ(row[3], "°");
        EXPECT_EQ(row[5], "coincidences/s");
        EXPECT_TRUE(row[1].endsWith("quantum prediction")) << row[1].toStdString();
    }
    const std::vector<QStringList> data = of_kind(r, "data");
    ASSERT_FALSE(data.empty());
    for (const QStringList& row : data)
        EXPECT_TRUE(row[1].endsWith("angle scan (simulated sample data)")) << row[1].toStdString();
}

TEST(PlotExport, TheSvgHoldsThePlotsSeriesAndThePngIsAtPrintSize) {
    LabScreen screen;
    Exp2Lab& lab = screen.open_lab<Exp2Lab>(QStringLiteral("exp2"));
    const QList<const PatternPlot*> plots = LabExport::plots(lab);
    ASSERT_EQ(plots.size(), 1);
    const QString caption = QStringLiteral("Points: ") + lab.data_label();
    ASSERT_TRUE(caption.contains(QStringLiteral("simulated"))) << caption.toStdString();
    const QByteArray svg = PlotExport::svg(plots, QStringLiteral("Orlamund — lab:exp2"),
                                           QStringLiteral("Set-up lab:exp2"), caption);

    // Parse it: the title, the legend's texts, and a line in the prediction's colour through
    // about as many points as the plot draws.
    QXmlStreamReader xml(svg);
    QString title;
    QStringList texts;
    // SVG elements inherit the stroke of their parent: a polyline without one inside a red group
    // is drawn red. The empty first entry gives the root element something to inherit from.
    std::vector<QString> strokes{QString()}; // the stroke in force, element by element
    // May point into texts, where adding an entry can move the strings. It stays valid because it
    // is set again straight after each addition.
    QString* reading = nullptr;              // the text being read, inside <title> or <text>
    qsizetype most_points = 0;
    const QString colour = plots[0]->series[0].color.name();
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QString name = xml.name().toString();
            const QString stroke = xml.attributes().value(QStringLiteral("stroke")).toString();
            // One entry is pushed for each start tag and popped for each end tag, including
            // elements that set no stroke, so the top always belongs to the element being read.
            strokes.push_back(stroke.isEmpty() ? strokes.back() : stroke);
            if (name == QStringLiteral("title")) {
                reading = &title;
            } else if (name == QStringLiteral("text")) {
                texts << QString();
                reading = &texts.last();
            } else if ((name == QStringLiteral("polyline") || name == QStringLiteral("path")) &&
                       strokes.back().compare(colour, Qt::CaseInsensitive) == 0) {
                // A polyline keeps its coordinates in points and a path in d, and the attribute
                // that is absent adds an empty string. Each point is written x,y, so "10,5 20,7
                // 30,6" has three commas for three points.
                const QString points = xml.attributes().value(QStringLiteral("points")).toString() +
                                       xml.attributes().value(QStringLiteral("d")).toString();
                // Keeping the maximum picks out the curve when shorter lines are drawn in the same
                // colour.
                most_points = std::max(most_points, points.count(u','));
            }
        } else if (token == QXmlStreamReader::Characters && reading) {
            *reading += xml.text().toString().trimmed();
        } else if (token == QXmlStreamReader::EndElement) {
            strokes.pop_back();
            // Text is collected until the title or text element itself closes, so an element
            // nested inside it does not cut the string short.
            if (xml.name() == QStringLiteral("title") || xml.name() == QStringLiteral("text"))
                reading = nullptr;
        }
    }
    // The loop also ends at the first parse error, so without this check a broken file would be
    // judged on the part before the error.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(title, QStringLiteral("Orlamund — lab:exp2"));
    EXPECT_TRUE(texts.contains(QStringLiteral("quantum prediction"))) << texts.join("|").toStdString();
    EXPECT_TRUE(texts.contains(plots[0]->x_label)) << texts.join("|").toStdString();
    EXPECT_TRUE(texts.contains(caption)) << texts.join("|").toStdString(); // simulated points say so
    // Drawn with the points the plot draws at print size: the curve whole, not its screen copy.
    const double area = PatternPlot::plot_rect_for(QSizeF(PlotExport::PRINT_SIZE), plots[0]->padding).width();
    EXPECT_EQ(most_points,
              qsizetype(PatternPlot::thinned_indices(plots[0]->series[0].xs.size(), area).size()));

    const QImage png = PlotExport::png_image(plots, caption);
    // The arguments stand for one plot and a caption, and the caption adds its own height below
    // the plot.
    EXPECT_EQ(png.size(), PlotExport::picture_size(1, true) * PlotExport::PNG_SCALE);
    EXPECT_EQ(PlotExport::picture_size(1, true).height(),
              PlotExport::PRINT_SIZE.height() + PlotExport::CAPTION_HEIGHT);
    // The plot's own background, from the theme, fills the corner.
    EXPECT_EQ(png.pixelColor(2, 2), QColor(Palette::BG_INSET));
}
