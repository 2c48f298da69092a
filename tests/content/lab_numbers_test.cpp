// The numbers that the chapters quote from their labs, read off the real labs: their result rows,
// readouts, counting channels and apparatus, so that a change in a lab shows up as a page that no
// longer says what the lab shows.

#include "content/quoted.h"
#include "lab/lab_base_fixture.h"
#include "lab/optics/detector.h"
#include "lab/optics/half_wave_plate.h"
#include "lab/optics/polarizer.h"
#include "lab/optics/scanning_detector.h"
#include "lab/optics/spdc_source.h"
#include "lab/optics/wall.h"
#include "labs/exp1/exp1_lab.h"
#include "labs/exp2/exp2_lab.h"
#include "labs/exp3/exp3_lab.h"
#include "labs/exp4/exp4_lab.h"
#include "labs/exp5/exp5_lab.h"
#include "labs/exp6/exp6_lab.h"
#include "labs/exp7/exp7_lab.h"
#include "app/content_db.h"
#include "lab/lab_setup_apply.h"
#include "labs/experiment_table.h"

#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

using namespace lab_test;

namespace {

// Drives the real labs into the states the chapters describe, reads what they show there and looks
// for the same words on the pages. A typical test opens a lab, applies presets or sets parameters,
// collects page titles with expected fragments, and hands the list to expect_quoted at its end.
// The helpers read whichever lab m_screen holds at that moment, so a value has to be read before
// the next preset or setting replaces it. Two further tests go through the experiment table and
// check the preset names and the lab links of the course.
const QString ANGLE = QStringLiteral("angle");
const QString ENABLED = QStringLiteral("enabled");
// Speed of light in metres per nanosecond, so a path length divided by it is a flight time in
// nanoseconds: 0.60 m takes 2.0 ns.
constexpr double LIGHT_M_PER_NS = 0.299792458;

// A fragment may span several cells of a table row; the tests then join the cells with line
// breaks, so it matches only if the page text separates them the same way.
struct Quote {
    const char* page;
    QString fragment; // empty: the lab does not show what the page claims
};

// The ASSERTs leave this function at the first empty fragment or missing page, and the quotes
// after it go unchecked, while a fragment that is merely absent is reported and the loop goes on.
void expect_quoted(const char* chapter, const std::vector<Quote>& quotes) {
    for (const Quote& q : quotes) {
        SCOPED_TRACE(std::string(chapter) + " › “" + q.page + "”");
        // Any text contains the empty string, so without this line a claim the lab no longer
        // supports would pass the search below.
        ASSERT_FALSE(q.fragment.isEmpty());
        const QString text = Quoted::page_text(chapter, q.page);
        ASSERT_FALSE(text.isNull()) << "no page titled “" << q.page << "”";
        EXPECT_TRUE(text.contains(q.fragment))
            << "the page does not say “" << q.fragment.toStdString() << "”";
    }
}

// Whole angles are printed without decimals and others with one, as the pages write them: 45 gives
// "45°" and 22.5 gives "22.5°".
QString deg(double a) { return Quoted::fixed(a, a == std::round(a) ? 0 : 1) + QStringLiteral("°"); }

// Metres between two apparatus on the table.
double apart(const Apparatus* a, const Apparatus* b) { return (a->position() - b->position()).length(); }

class LabNumbers : public ::testing::Test {
protected:
    // Replaces the lab in m_screen and returns it by its own type, for tests that need its
    // apparatus as well as the shared helpers.
    template <class T>
    T& open(const char* chapter) {
        return m_screen.open_lab<T>(QString::fromUtf8(chapter));
    }
    // Clicks the button as a reader would and then lets frames run, so that the results read
    // afterwards belong to the new set-up. A missing button fails the test but leaves only this
    // helper, so the caller carries on.
    void preset(int index) {
        auto* button = m_screen.lab().findChild<QPushButton*>(QStringLiteral("Preset_%1").arg(index));
        ASSERT_NE(button, nullptr) << index;
        button->click();
        m_screen.frames();
    }
    // Needs an index whose button exists. The text serves both as a table cell on the page and as
    // the source of the preset's angles.
    QString preset_text(int index) const {
        return m_screen.lab().findChild<QPushButton*>(QStringLiteral("Preset_%1").arg(index))->text();
    }
    // The frames after the change let the lab bring its results up to date; a row read without
    // them could still describe the previous setting.
    void set(Apparatus* app, const QString& param, const QVariant& value) {
        app->set_param(param, value);
        m_screen.frames();
    }
    QString row(const char* key) const { return m_screen.result(QString::fromUtf8(key)); }
    // The text of the results' label with this object name; a null string when there is none.
    QString label(const char* name) const {
        const auto* l = m_screen.lab().findChild<QLabel*>(QString::fromUtf8(name));
        return l ? l->text() : QString();
    }
    QString button(const char* name) const {
        const auto* b = m_screen.lab().findChild<QPushButton*>(QString::fromUtf8(name));
        return b ? b->text() : QString();
    }
    // A readout's number from the lab's results, rounded as the panel shows it: a visibility to
    // two places ("0.92"), a rate to whole counts ("329").
    QString last_number(const char* name) const {
        // The first value with this name that holds a number is taken. The unit decides the
        // format: a value without one is printed as 0.92, a value with one is rounded to a whole
        // count.
        for (const LabResults::Value& v : m_screen.lab().results().values())
            if (v.name == QString::fromUtf8(name) && v.value)
                return v.unit.isEmpty() ? QString::number(*v.value, 'f', 2)
                                        : QString::number(std::llround(*v.value));
        return {};
    }
    // Asks the lab's system directly and so gets the unrounded value, which comparisons with a
    // tolerance such as 1e-12 need.
    double probability(const Query& q) const { return m_screen.lab().controller()->system()->probability(q); }
    double rate_of(const QString& channel) const {
        for (const auto& c : m_screen.lab().acquisition_channels())
            if (c.name == channel)
                return c.rate;
        // A negative rate marks a channel that does not exist, so a misspelt name cannot be taken
        // for a channel that counts nothing.
        return -1.0;
    }
    // The cast is unchecked: the open lab must be one built on SlitLabBase and must already have a
    // slit result.
    const SlitResult& slit() const { return *static_cast<SlitLabBase&>(m_screen.lab()).slit_result(); }

    LabScreen m_screen;
};

TEST_F(LabNumbers, TheLabPageNamesEveryPresetOfItsLab) {
    // The page of each chapter that describes its lab's presets.
    const std::map<QString, const char*> pages = {
        {"exp1", "The set-up"}, {"exp2", "The set-up"},           {"exp3", "The set-up"},
        {"exp4", "The set-up"}, {"exp5", "Three configurations"}, {"exp6", "In the lab"},
        {"exp7", "In the lab"},
    };
    // Pages are looked up by chapter id, so a new experiment with a lab fails here until its page
    // is entered in the map above.
    for (const ExperimentRecord& record : experiment_table()) {
        if (!record.make_lab)
            continue;
        const QString id = record.chapter.id;
        SCOPED_TRACE(id.toStdString());
        ASSERT_TRUE(pages.count(id)) << "which page of the chapter names the lab's presets?";
        const std::string chapter = id.toStdString();
        m_screen.open(dynamic_cast<LabBase*>(record.make_lab(m_screen.context(), id)));
        std::vector<Quote> quotes;
        for (const QPushButton* b : m_screen.lab().findChildren<QPushButton*>())
            if (b->objectName().startsWith(QStringLiteral("Preset_")))
                quotes.push_back({pages.at(id), b->text()});
        // An empty list would pass expect_quoted without a single comparison, for instance if the
        // preset buttons got other object names.
        EXPECT_FALSE(quotes.empty());
        expect_quoted(chapter.c_str(), quotes);
    }
}

// A lab button opens its lab in the set-up its page promises; a link the lab refused would show
// the lab as it starts, and the page would describe something the reader does not see.
TEST_F(LabNumbers, EveryLabLinkOfTheCourseIsASetUpItsLabTakes) {
    ContentDB content;
    QStringList links;
    for (const ExperimentRecord& record : experiment_table())
        for (const PageRecord& page : content.pages(record.chapter.id))
            for (const QJsonValue& value : page.blocks) {
                // A block counts as a lab link with a set-up only if its type is "lab" and it
                // carries settings; a plain link that opens the lab as it starts is passed over.
                const QJsonObject block = value.toObject();
                const QString settings = block.value(QStringLiteral("settings")).toString();
                if (block.value(QStringLiteral("type")).toString() != QLatin1String("lab") ||
                    settings.isEmpty())
                    continue;
                // A link without a "lab" entry means the lab of its own chapter; with one, it may
                // open the lab of another chapter, whose record is then looked up.
                const QString target = block.value(QStringLiteral("lab")).toString(record.chapter.id);
                SCOPED_TRACE((record.chapter.id + " › " + page.title + " › lab:" + target + "?" + settings)
                                 .toStdString());
                const auto opened =
                    std::find_if(experiment_table().begin(), experiment_table().end(),
                                 [&](const ExperimentRecord& r) { return r.chapter.id == target; });
                ASSERT_TRUE(opened != experiment_table().end() && opened->make_lab);
                auto* lab = dynamic_cast<LabBase*>(opened->make_lab(m_screen.context(), target));
                ASSERT_NE(lab, nullptr);
                // A fresh lab is opened for each link, so settings left by an earlier link cannot
                // make a later one look right.
                m_screen.open(lab);
                // Two things can go wrong and are checked apart: the settings text may not parse,
                // and a parsed set-up may still be refused by the lab.
                const LabSetup::Read read = LabSetup::from_query(target, settings);
                ASSERT_TRUE(read.setup.has_value()) << read.error.toStdString();
                // apply gives back its complaint as text, empty on success; comparing strings puts
                // that text into the failure message.
                EXPECT_EQ(LabSetupApply::apply(*lab, *read.setup).toStdString(), "");
                links << target;
            }
    // Guards against a loop that found nothing, which would otherwise count as success, for
    // example after a change to the names of the block entries.
    EXPECT_TRUE(links.contains(QStringLiteral("exp1")) && links.contains(QStringLiteral("exp3")))
        << "the course's lab links were not found";
}

TEST_F(LabNumbers, PolarizerChapterQuotesThePolarizerLab) {
    open<Exp1Lab>("exp1");
    // Keeps the number before the first space and puts the page's own unit behind it, which drops
    // whatever else the row says.
    const auto rate = [&] { return row("Predicted count rate").section(u' ', 0, 0) + QStringLiteral(" /s"); };
    std::vector<Quote> quotes;
    QStringList predicted;
    for (int i : {0, 1, 2, 3}) { // none, one at 0°, crossed, three
        preset(i);
        // The reference reading, "616 /s  (…)", stands in the table of reference readings.
        quotes.push_back(
            {"What the counts show", row("Measured in the lab").section(QStringLiteral("  "), 0, 0)});
        // Presets 1 and 3 are visited in this order, so predicted[0] is the single polarizer and
        // predicted[1] the three used in the sentence below.
        if (i == 1 || i == 3)
            predicted << rate();
    }
    quotes.push_back(
        {"What the counts show",
         QStringLiteral("%1 for one polarizer at 0°, %2 for the three").arg(predicted[0], predicted[1])});
    expect_quoted("exp1", quotes);
}

TEST_F(LabNumbers, DoubleSlitChapterQuotesTheSlitLab) {
    auto& lab = open<Exp2Lab>("exp2");
    // These strings are taken in the lab's starting state, before the presets and the new distance
    // further down change the rows.
    const QString spacing = row("Fringe spacing λL/d"), zero = row("First envelope zero λL/w");
    const QString visibility = last_number("SinglesVisibility");
    // The scan button's caption is the source for the number of points and the time per point, so
    // the pages follow what the reader sees on it.
    const QRegularExpressionMatch scan =
        QRegularExpression(QStringLiteral("(\\d+) points × ([0-9.]+) s")).match(button("ScanButton"));
    ASSERT_TRUE(scan.hasMatch());
    // The scan runs from −range to +range, and n points leave n − 1 steps between them. With 61
    // points over ±6 mm the step would be 12/60 = 0.20 mm.
    const double range = lab.scanner()->param_real(QStringLiteral("range"));
    // Either slit alone: the same pattern, wherever the slit sits.
    preset(1);
    // A copy of the samples, kept because the next preset gives the lab a new pattern.
    const std::vector<double> slit_a = slit().profile.intensity();
    preset(2);
    const std::vector<double> slit_b = slit().profile.intensity();
    // The sizes are compared first so that the loop can index both patterns. The tolerance is a
    // billionth of the value at the middle sample, not of each sample, since intensities near a
    // zero would make a relative test meaningless.
    bool on_top = slit_a.size() == slit_b.size();
    for (size_t i = 0; on_top && i < slit_a.size(); ++i)
        on_top = std::abs(slit_a[i] - slit_b[i]) <= 1e-9 * slit_a[slit_a.size() / 2];
    preset(0);
    set(lab.scanner(), QStringLiteral("distance"), 1.0);
    // The rows read inside this list belong to the screen at 1 m, while spacing, zero and
    // visibility still hold the starting values, so the page is checked for both distances.
    expect_quoted(
        "exp2",
        {{"Where the bright stripes lie", spacing},
         {"Stripes under the envelope", zero},
         {"The set-up", QStringLiteral("%1 steps of %2 mm")
                            .arg(scan.captured(1))
                            .arg(2.0 * range / (scan.captured(1).toInt() - 1), 0, 'f', 2)},
         {"The set-up", spacing + QStringLiteral(", and the first envelope zero λL/w, ") + zero},
         {"The set-up", row("Fringe spacing λL/d") + QStringLiteral(" and the envelope zeros ") +
                            row("First envelope zero λL/w")},
         {"What the sample data show", QStringLiteral("visibility of the prediction to ") + visibility},
         {"What the sample data show",
          on_top ? QStringLiteral("the two single-slit patterns lie on top of each other") : QString()},
         {"What the sample data show",
          QStringLiteral("lowers the visibility to ") + last_number("SinglesVisibility")}});
}

TEST_F(LabNumbers, PolarizedSlitChapterQuotesTheEraserLab) {
    auto& lab = open<Exp3Lab>("exp3");
    preset(0); // P1 45°
    // Read at once, because the visibility and the marking row change when P1 is taken out and the
    // eraser is turned below.
    const QString at_45 = last_number("SinglesVisibility");
    const OrvaneScreen& screen = slit().geometry;
    const QString marking = row("Which-way marking");
    set(lab.p1(), ENABLED, false);
    set(lab.pa(), ANGLE, 22.5);
    // The ideal pattern, before the detector slit averages it.
    const auto ideal =
        lab.controller()->system()->screen_profile("path", screen, slit().ys, {.alive = {"pol"}});
    // The profile is optional and is dereferenced in the list that follows, so the test has to
    // stop here if there is none.
    ASSERT_TRUE(ideal);
    // The marking is quoted twice: the whole row as it was with P1 at 45°, and then the row as it
    // reads now, of which only the text after the first bracket is used, without its last
    // character.
    expect_quoted(
        "exp3",
        {{"The set-up", QStringLiteral("stripes are ") + Quoted::mm(screen.fringe_spacing()) +
                            QStringLiteral(" apart and the envelope's first zeros lie at ±") +
                            Quoted::mm(screen.envelope_zero())},
         {"The set-up", QStringLiteral("“") + marking + QStringLiteral("”")},
         {"The set-up", QStringLiteral("the panel says “") +
                            row("Which-way marking").section(u'(', 1).chopped(1) + QStringLiteral("”")},
         {"The set-up", QStringLiteral("a visibility of ") + Quoted::fixed(ideal->visibility(), 2)},
         {"What the sample data show", QStringLiteral("stripes ") + Quoted::mm(screen.fringe_spacing()) +
                                           QStringLiteral(" apart at +45° and at −45°")},
         {"What the sample data show", QStringLiteral("±") + Quoted::mm(screen.envelope_zero())},
         {"What the sample data show", QStringLiteral("visibility at 45° from 1 to ") + at_45}});
}

TEST_F(LabNumbers, BellPairChapterQuotesTheBellPairLab) {
    auto& lab = open<Exp4Lab>("exp4");
    // The first query asks that both photons pass their polarizers, the second only that the
    // signal passes P1, whatever becomes of the idler.
    const Query both{.alive = {"pol1", "pol2"}}, signal{.alive = {"pol1"}};
    std::vector<Quote> quotes;
    // The first five characters are the number to three decimals, such as 0.375, without the text
    // that may follow it.
    const auto coincidence = [&] { return row("Coincidence probability").left(5); };
    // The chapter's α and β: the signal's P1 and the idler's P2 (the lab's own rows name them
    // the other way round).
    const auto angles = [&](double signal, double idler) {
        set(lab.p1(), ANGLE, signal);
        set(lab.p2(), ANGLE, idler);
    };

    preset(0); // parallel at 0°
    // The page's pairs per second and its coincidence rate are both read from the lab with the
    // polarizers parallel, so a change of the rate scale has to show up in both numbers.
    quotes.push_back(
        {"The set-up", QStringLiteral("set to %1 detected pairs per second, so parallel polarizers "
                                      "give %2 coincidences per second")
                           .arg(std::lround(lab.controller()->rate_scale()))
                           .arg(std::lround(rate_of(QStringLiteral("D1·D2"))))});
    quotes.push_back(
        {"How the crystal makes pairs", QStringLiteral("both amplitudes are equal, %1 each")
                                            .arg(row("Pair state leaving the crystal").section(u'|', 0, 0))});
    // The table of settings lists the angles of the lab's presets, the first for the signal's P1
    // and the second for the idler's P2, as the chapter names them. The presets themselves set
    // the lab's α (P2) and β (P1) and give the same coincidences, the difference's sign aside.
    const QRegularExpression two_angles(QStringLiteral("(-?\\d+)°, (-?\\d+)°$"));
    // Each preset is run twice, once by its button and once with its two angles put in the
    // chapter's order. Swapping the angles only changes the sign of their difference, and cos²
    // ignores it: 0° and 30° give ½ cos² 30° = 0.375 either way.
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(preset_text(i).toStdString());
        const QRegularExpressionMatch m = two_angles.match(preset_text(i));
        ASSERT_TRUE(m.hasMatch());
        const double first = m.captured(1).toDouble(), second = m.captured(2).toDouble();
        preset(i);
        const QString by_preset = coincidence();
        const double p1 = lab.p1()->param_real(ANGLE), p2 = lab.p2()->param_real(ANGLE);
        // Accepts either assignment of the two angles, since the lab and the chapter name the
        // polarizers the other way round.
        EXPECT_TRUE((p1 == first && p2 == second) || (p1 == second && p2 == first));
        angles(first, second);
        EXPECT_EQ(coincidence(), by_preset);
        quotes.push_back({"Two polarizers", deg(first) + u'\n' + deg(second) + u'\n' + coincidence()});
    }
    // The naming note: what the results panel and the presets show.
    preset(4);
    quotes.push_back(
        {"The set-up", QStringLiteral("after the preset “%1” it shows “%2”, P2 at %3 and P1 at %4")
                           .arg(preset_text(4), row("Polarizer angles (α on P2, β on P1)"),
                                deg(lab.p2()->param_real(ANGLE)), deg(lab.p1()->param_real(ANGLE)))});
    // The note about naming needs a second example, so another preset is applied and the angles
    // are read back from the polarizers instead of from the button's caption.
    preset(2);
    quotes.push_back({"The set-up", QStringLiteral("“%1” sets P2 to %2 and P1 to %3")
                                        .arg(preset_text(2), deg(lab.p2()->param_real(ANGLE)),
                                             deg(lab.p1()->param_real(ANGLE)))});

    // One photon alone, the other polarizer out of the beam.
    set(lab.p2(), ENABLED, false);
    // The limits start at the wrong ends of the range of a probability, so the first angle
    // replaces both.
    double low = 1.0, high = 0.0;
    // Twelve angles from 0° to 165° cover every orientation in steps of 15°, as a polarizer turned
    // by 180° is the same polarizer.
    for (int a = 0; a < 180; a += 15) {
        set(lab.p1(), ANGLE, double(a));
        low = std::min(low, probability(signal));
        high = std::max(high, probability(signal));
    }
    // The claim is that the angle does not matter, so a percentage is quoted only if the spread
    // stays below rounding noise; otherwise the fragment is empty and the check fails.
    quotes.push_back({"Each photon alone",
                      high - low < 1e-12 ? QStringLiteral("all give ") + Quoted::pct(low, 0) : QString()});
    set(lab.p2(), ENABLED, true);

    // Alice at 0°, Bob turning: her rate, and the share of her clicks with partners.
    const std::pair<double, const char*> words[] = {
        {1.0, "all"}, {0.75, "three quarters"}, {0.5, "half"}, {0.0, "none"}};
    for (double bob : {0.0, 30.0, 45.0, 90.0}) {
        angles(0.0, bob);
        // The share of Alice's clicks that have a partner is the joint probability divided by her
        // own. With Bob at 30° it is 0.375/0.5 = 0.75, which the page calls "three quarters".
        const double alice = probability(signal), share = probability(both) / alice;
        QString word;
        for (const auto& [value, text] : words)
            if (std::abs(share - value) < 1e-9)
                word = QString::fromUtf8(text);
        // A share that matches none of the listed words leaves word empty, and the empty fragment
        // then fails instead of searching for half a table row.
        quotes.push_back(
            {"Why no message travels",
             word.isEmpty() ? QString() : deg(bob) + u'\n' + Quoted::pct(alice, 0) + u'\n' + word});
    }

    // The pump plate's table, from the pair-state row and the coincidences at 0°, 0° and 45°, 45°.
    const QRegularExpression shares(QStringLiteral("VV (\\d+) %, HH (\\d+) %"));
    // The row names VV before HH but the page's table has HH first, hence captured(2) ahead of
    // captured(1). Both coincidence columns are read with the plate still at this angle.
    for (double plate : {0.0, 15.0, 22.5, 25.0, 30.0, 45.0}) {
        set(lab.pump().hwp(), ANGLE, plate);
        const QRegularExpressionMatch m = shares.match(row("Pair state leaving the crystal"));
        ASSERT_TRUE(m.hasMatch());
        angles(0.0, 0.0);
        const QString parallel = coincidence();
        angles(45.0, 45.0);
        quotes.push_back({"An unbalanced pair", deg(plate) + u'\n' + m.captured(2) + QStringLiteral(" %\n") +
                                                    m.captured(1) + QStringLiteral(" %\n") + parallel +
                                                    u'\n' + coincidence()});
        // The polarizers still stand at 45°, 45° from the table row, so that value is saved first.
        // They are then moved to 0°, 0° and finally to 90°, 90°, which the last argument reads.
        // The next plate angle sets them anew.
        if (plate == 25.0) {
            const QString diagonal = coincidence();
            angles(0.0, 0.0);
            const QString low_hh = coincidence();
            angles(90.0, 90.0);
            quotes.push_back(
                {"An unbalanced pair",
                 QStringLiteral("try 25°: %1 % |↕↕⟩ against %2 % |↔↔⟩. At 45°, 45° that is hardly "
                                "visible, %3 instead of 0.500, but at 0°, 0° the coincidences "
                                "fall to %4, and at 90°, 90° they rise to %5")
                     .arg(m.captured(1), m.captured(2), diagonal, low_hh, coincidence())});
        }
    }
    set(lab.pump().hwp(), ANGLE, 22.5);
    set(lab.pump().bbo(), QStringLiteral("phase"), 180.0);
    // With the shares equal again, a phase of 180° cannot show at 0°, 0°, where one term of the
    // state contributes alone. At 45°, 45° both terms contribute with opposite signs and cancel,
    // which is the drop the page describes.
    angles(0.0, 0.0);
    const QString still = coincidence();
    angles(45.0, 45.0);
    quotes.push_back(
        {"An unbalanced pair",
         QStringLiteral("still %1; at 45°, 45° the coincidences drop to %2").arg(still, coincidence())});
    expect_quoted("exp4", quotes);
}

// The row of a pair lab's prediction table at D1's centre: the readouts of the results panel.
struct CentreReadings {
    // The strings are kept exactly as the panel rounds them, so that comparing two presets means
    // comparing what the reader sees.
    QString singles_visibility, coincidence_visibility, singles_rate;
    // Kept unrounded, because a test may ask whether it is above zero before it is printed as a
    // whole number.
    double coincidence_rate = 0.0;
};

class PairLabNumbers : public LabNumbers {
protected:
    // Must be called with D1 at the centre, since the rates belong to its present place. The two
    // checks catch a preset that moves the scanner, which would give plausible but wrong table
    // rows.
    CentreReadings centre() {
        EXPECT_EQ(static_cast<SlitLabBase&>(m_screen.lab()).scanner()->param_real(QStringLiteral("position")),
                  0.0);
        EXPECT_TRUE(label("PositionReadout").startsWith(QStringLiteral("D1 @ 0.00 mm: ")));
        // The values fill the struct in the order of its fields. The coincidence rate is computed
        // for position 0 from the slit result, the other three come from the results panel.
        return {last_number("SinglesVisibility"), last_number("CoincidenceVisibility"),
                last_number("PositionReadout"), slit().coincidence_rate(0.0)};
    }
    static QString per_second(double rate) { return QStringLiteral("%1 /s").arg(std::lround(rate)); }
};

TEST_F(PairLabNumbers, PuttingItTogetherQuotesTheEntangledSlitLab) {
    auto& lab = open<Exp5Lab>("exp5");
    std::vector<Quote> quotes;
    for (int i = 0; i < 3; ++i) {
        preset(i);
        const CentreReadings c = centre();
        // The page's table has a single visibility column, which is right only while the singles
        // and the coincidences agree to two decimals in each configuration.
        EXPECT_EQ(c.singles_visibility, c.coincidence_visibility) << i; // one column for both
        quotes.push_back({"Predictions and sample data",
                          preset_text(i) + u'\n' + Quoted::pct(probability({.alive = {"pol1"}}), 0) + u'\n' +
                              c.singles_visibility + u'\n' + c.singles_rate + QStringLiteral(" /s")});
        // These sentences describe the first configuration, so they are collected before the next
        // preset replaces the slit result and the visibility.
        if (i == 0) {
            const auto ideal = lab.controller()->system()->screen_profile("path", slit().geometry, slit().ys,
                                                                          {.alive = {"pol1"}});
            ASSERT_TRUE(ideal);
            quotes.push_back({"Predictions and sample data",
                              QStringLiteral("the ") + Quoted::mm(slit().geometry.fringe_spacing()) +
                                  QStringLiteral(" fringe period")});
            // Two visibilities of the same fringes: the one in the ideal profile, and the lower
            // one left after the detector slit has averaged over its width.
            quotes.push_back(
                {"Predictions and sample data",
                 QStringLiteral("The pattern itself has the visibility %1; the pattern D1 can see has %2")
                     .arg(Quoted::fixed(ideal->visibility(), 2), c.singles_visibility)});
            quotes.push_back(
                {"Predictions and sample data",
                 QStringLiteral("%1 clicks per second fall into D1's slit").arg(c.singles_rate)});
        }
    }
    quotes.push_back({"Predictions and sample data", QStringLiteral("the lab's %1 detected pairs per second")
                                                         .arg(std::lround(lab.controller()->rate_scale()))});
    const auto* scanner = lab.scanner();
    quotes.push_back({"The set-up", QStringLiteral("%1 m behind the double slit; it scans ±%2 mm")
                                        .arg(scanner->param_real(QStringLiteral("distance")), 0, 'f', 2)
                                        .arg(scanner->param_real(QStringLiteral("range")), 0, 'f', 0)});
    quotes.push_back({"The set-up", QStringLiteral("λL/w = ") + Quoted::mm(slit().geometry.envelope_zero())});
    const QRegularExpressionMatch scan =
        QRegularExpression(QStringLiteral("(\\d+) points × ([0-9.]+) s")).match(button("ScanButton"));
    ASSERT_TRUE(scan.hasMatch());
    // The captured texts are used as they stand, so the page must write the time per point with
    // the same digits as the button.
    quotes.push_back({"Three configurations",
                      QStringLiteral("%1 points of %2 s each").arg(scan.captured(1), scan.captured(2))});
    expect_quoted("exp5", quotes);
}

TEST_F(PairLabNumbers, DelayedChoiceQuotesTheDelayedChoiceLab) {
    auto& lab = open<Exp6Lab>("exp6");
    std::vector<Quote> quotes;
    // Written as the page's table prints them, with a true minus sign, and in the order of the
    // lab's presets; a reordered preset would pair an angle with the wrong row.
    const char* angles[] = {"45°", "−45°", "0°", "90°"};
    QString singles;
    for (int i = 0; i < 4; ++i) {
        preset(i);
        const CentreReadings c = centre();
        if (i == 0)
            singles = c.singles_rate;
        // What is done to the idler must not show at D1 alone, so the singles rate of the first
        // preset has to come back for the other three settings of P2.
        EXPECT_EQ(c.singles_rate, singles) << i; // whatever P2 does
        EXPECT_EQ(c.singles_visibility, QStringLiteral("0.00")) << i;
        // One row of the table: P2's angle, the visibility among coincidences, the coincidence
        // rate at the centre and the singles rate, joined in the order of the columns.
        quotes.push_back({"What the data show", QString::fromUtf8(angles[i]) + u'\n' +
                                                    c.coincidence_visibility + u'\n' +
                                                    per_second(c.coincidence_rate) + u'\n' + c.singles_rate +
                                                    QStringLiteral(" /s")});
        if (i == 1)
            quotes.push_back(
                {"What the data show",
                 QStringLiteral("%1 per second instead of").arg(std::lround(c.coincidence_rate))});
    }
    quotes.push_back(
        {"What the data show", QStringLiteral("the same %1 clicks per second at D1").arg(singles)});
    quotes.push_back(
        {"What the data show",
         QStringLiteral("the ") + Quoted::mm(slit().geometry.fringe_spacing()) + QStringLiteral(" period")});
    set(lab.rig().p2(), ANGLE, 22.5);
    // The law's row ends in its numerical value, so the text after the last "= " is what the page
    // should quote for 22.5°.
    quotes.push_back({"In the lab", QStringLiteral("to 22.5° and it reads ") +
                                        row("Coincidence law").section(QStringLiteral("= "), -1)});
    // The arm length comes from the pump line's own layout, while the way to P2 is measured as a
    // straight line from the crystal to where P2 stands.
    const double arm = PumpLine::signal_arm_length(), to_p2 = apart(lab.rig().pump().bbo(), lab.rig().p2());
    quotes.push_back({"Choosing late", QStringLiteral("Both arms are about %1 m long").arg(arm, 0, 'f', 2)});
    quotes.push_back({"Choosing late", QStringLiteral("The idler meets P2 after %1 m, %2 ns")
                                           .arg(to_p2, 0, 'f', 2)
                                           .arg(to_p2 / LIGHT_M_PER_NS, 0, 'f', 1)});
    quotes.push_back(
        {"The set-up", QStringLiteral("P2 in the idler's arm, %1 m from the crystal").arg(to_p2, 0, 'f', 2)});
    quotes.push_back(
        {"The set-up", QStringLiteral("%1 m from it")
                           .arg(lab.scanner()->param_real(QStringLiteral("distance")), 0, 'f', 2)});
    expect_quoted("exp6", quotes);
}

TEST_F(PairLabNumbers, WallsAndUnpluggedDetectorsQuoteTheirLab) {
    auto& lab = open<Exp7Lab>("exp7");
    std::vector<Quote> quotes;
    QString singles, period;
    // The −1 stands for a rate not yet read, so a value that was missed cannot pass for the zero
    // that the wall and the unplugged cable are expected to give.
    double d2_working = -1.0, d2_wall = -1.0, d2_unplugged = -1.0, pairs_unplugged = -1.0;
    for (int i = 0; i < 3; ++i) {
        preset(i);
        const CentreReadings c = centre();
        if (i == 0) {
            singles = c.singles_rate;
            period = Quoted::mm(slit().geometry.fringe_spacing());
        }
        // Neither the wall nor the unplugged cable may change what D1 counts, so its rate is
        // compared with that of the first preset.
        EXPECT_EQ(c.singles_rate, singles) << i;
        // Without coincidences there is no pattern to take a visibility from, and the page's table
        // shows a dash in that cell.
        const QString visibility = c.coincidence_rate > 0.0 ? c.coincidence_visibility : QStringLiteral("—");
        quotes.push_back({"What the data show", preset_text(i) + u'\n' + c.singles_rate +
                                                    QStringLiteral(" /s, visibility ") +
                                                    c.singles_visibility + u'\n' +
                                                    per_second(c.coincidence_rate) + u'\n' + visibility});
        (i == 0 ? d2_working : i == 1 ? d2_wall : d2_unplugged) = rate_of(QStringLiteral("D2"));
        // Only the last preset needs the pair channel: D2 itself still counts there, and a zero in
        // this channel shows that its pulses do not reach the counter.
        if (i == 2)
            pairs_unplugged = rate_of(QStringLiteral("D1·D2"));
    }
    quotes.push_back(
        {"What the data show", QStringLiteral("%1 clicks per second at the centre").arg(singles)});
    // The period was saved under the first preset, the one with the eraser working, along with the
    // singles rate used above.
    quotes.push_back(
        {"What the data show", QStringLiteral("over the ") + period + QStringLiteral(" period")});
    // Behind the wall no idler arrives; unplugged, D2 counts the idlers as with the eraser
    // working, but the counter hears none of them.
    quotes.push_back(
        {"In the lab",
         d2_wall == 0.0 && d2_working > 0.0 && std::abs(d2_unplugged - d2_working) < 1e-9 * d2_working &&
                 pairs_unplugged == 0.0
             ? QStringLiteral(
                   "with the wall in it stays at %1, since no idler arrives, and with the cable "
                   "out it counts as many idlers per second as with the eraser working, but none "
                   "of its pulses reaches the coincidence counter, so the D1·D2 channel stays at %2")
                   .arg(per_second(d2_wall), per_second(pairs_unplugged))
             : QString()});
    // The distance is taken from the apparatus as they stand on the table, so moving the wall or
    // the crystal in the lab makes the page's figure fail here.
    quotes.push_back({"The set-up", QStringLiteral("%1 m from the crystal, before P2")
                                        .arg(apart(lab.rig().pump().bbo(), lab.rig().wall()), 0, 'f', 2)});
    quotes.push_back(
        {"The set-up", QStringLiteral("The double slit stands %1 m from D1")
                           .arg(lab.scanner()->param_real(QStringLiteral("distance")), 0, 'f', 2)});
    expect_quoted("exp7", quotes);
}

} // namespace
