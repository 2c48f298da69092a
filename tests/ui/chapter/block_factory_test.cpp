/*
 * Turns small JSON blocks into Qt widgets through BlockFactory and checks what a reader would see
 * or set off: texts, sizes, colours, tooltips, routes and recorded visits. A test writes any
 * content files it needs into a temporary root, sets any option, then calls the fixture's make(),
 * which puts the new widget on a themed, visible page. The result is then inspected through its
 * object names, child types and properties. Files and settings must be in place before make(),
 * because the finished widget is what gets checked. GoogleTest builds a fresh fixture for each
 * test, so content, progress and page are not shared; the global probe pointer is the one thing
 * that outlives a test.
 */
#include "labs/experiment_table.h"
#include "ui/chapter/block_factory.h"
#include "ui/kit/text_kit.h"

#include "app/app_state.h"
#include "app/content_db.h"
#include "support/temp_content_root.h"
#include "support/temp_progress.h"
#include "ui/chapter/carousel.h"
#include "ui/chapter/fit_width_box.h"
#include "ui/chapter/picture_view.h"
#include "ui/chapter/question_block.h"
#include "ui/kit/rich_text_label.h"
#include "ui/layout/layout.h"
#include "ui/theme/palette.h"
#include "ui/theme/theme_builder.h"
#include "ui/kit/widget_registry.h"
#include "support/registry_entry_guard.h"
#include "support/touch_override_guard.h"

#include <QGridLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A widget that notes how the frame treated it.
class ProbeWidget final : public QWidget, public Configurable {
public:
    // Visibility is sampled at the moment of the call, so a test can later tell whether
    // configuring came before showing.
    void configure(const QVariantMap& params) override {
        configured = params;
        shown_when_configured = isVisible();
        ++configure_calls;
    }
    QVariantMap configured;
    // Starts as true so that a probe that was never configured fails the test's check for false
    // instead of passing by accident.
    bool shown_when_configured = true;
    int configure_calls = 0;
};

// The widget's Qt parent owns the probe, so this pointer dangles once that page is gone. A test
// sets it to null before making a block, and a non-null value then proves that this block created
// a probe.
ProbeWidget* g_probe = nullptr; // the probe made last

// Blocks made inside a themed window, as a page builds them.
class BlockFactoryTest : public ::testing::Test {
protected:
    // The theme goes on the page first, so blocks parented to it later inherit the styling that
    // the colour checks read. The page must also be shown, since isVisible() on a child is true
    // only while its ancestors are visible.
    BlockFactoryTest() {
        ThemeBuilder::install(&m_page);
        m_page.resize(900, 700);
        m_page.show();
    }

    // Builds a block as a page would and hands it to m_page, which then owns and deletes it.
    // setParent() hides a widget, so show() has to follow it. A null result is passed through
    // untouched, which lets a test check for block types that make nothing. The defaults are
    // chapter exp3 and a column of 820, the numbers behind the sizes expected in the tests below.
    QWidget* make(const QJsonObject& block, const QString& chapter = "exp3", double column = 820.0) {
        QWidget* control = BlockFactory::make({m_state, m_db}, block, chapter, column);
        if (control) {
            control->setParent(&m_page);
            control->show();
        }
        return control;
    }

    QWidget* shown(QWidget* control) {
        control->setParent(&m_page);
        control->show();
        return control;
    }

    // Style rules reach a widget when it is polished, so this forces polishing before the palette
    // is read; otherwise the colour could still be the unstyled one.
    static QColor text_colour(QWidget* w) {
        w->ensurePolished();
        return w->palette().color(QPalette::WindowText);
    }

    // The order of these members matters, as they are built from top to bottom and destroyed in
    // reverse. The content root comes before the database, and m_file comes before m_state, which
    // takes its path. The page stands last so that it and the blocks it owns are destroyed first,
    // while the state, the database and the probe's registry entry still exist.
    TempContentRoot m_root;
    ContentDB m_db;
    TempProgress m_file;
    AppState m_state{chapter_records(), m_file.path()};
    TouchOverrideGuard m_touch;
    // Puts a factory under the name probe_widget, so a widget block can name it as its scene. The
    // factory also leaves each new probe in g_probe, where the test can reach it.
    RegistryEntryGuard<WidgetRegistry::Factory> m_probe{WidgetRegistry::add, WidgetRegistry::factory,
                                                        QStringLiteral("probe_widget"),
                                                        [] { return g_probe = new ProbeWidget; }};
    QWidget m_page;
};

} // namespace

// A block without a type is treated as text. The assertion after the cast stops the test on a null
// pointer before it is dereferenced, a pattern the other tests use too.
TEST_F(BlockFactoryTest, TextBlocksAndHeadings) {
    auto* untyped = qobject_cast<RichTextLabel*>(make({{"text", "x^2"}}));
    ASSERT_NE(untyped, nullptr);
    EXPECT_EQ(untyped->markup(), QStringLiteral("x²")); // shown through ketify
    struct Case {
        const char* type;
        const char* variation;
        const char* shown;
    };
    // All three types get the same words, so the differences come from the type alone: a section
    // is put in capitals and styled as a kicker, while headings keep their case. Plain text format
    // means that markup in a heading would be shown literally.
    for (const Case& c :
         {Case{"section", "Kicker", "WHERE LIGHT GOES"}, Case{"heading", "H1", "Where light goes"},
          Case{"subheading", "H2", "Where light goes"}}) {
        SCOPED_TRACE(c.type);
        auto* label = qobject_cast<QLabel*>(make({{"type", c.type}, {"text", "Where light goes"}}));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QLatin1String(c.shown));
        EXPECT_EQ(label->property("variation").toString(), QLatin1String(c.variation));
        EXPECT_TRUE(label->wordWrap());
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    }
}

// Both calls run inside one capture of stderr, which must start before them. The second type is a
// number, and the warning still has to print it as 7 rather than as an empty name.
TEST_F(BlockFactoryTest, UnknownTypeWarnsAndMakesNothing) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(make({{"type", "sparkle"}}), nullptr);
    EXPECT_EQ(make({{"type", 7}}), nullptr);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("BlockFactory: unknown block type sparkle"), std::string::npos) << log;
    EXPECT_NE(log.find("BlockFactory: unknown block type 7"), std::string::npos) << log;
}

// The items mix a string, a number and a boolean, because JSON content may hold any of them: 2
// must read "2" and true must read "true". The size assertion guards the indexing that follows.
TEST_F(BlockFactoryTest, ListHasABulletPerItem) {
    QWidget* list = make({{"type", "list"}, {"items", QJsonArray{"|H⟩ first", 2, true}}});
    const QList<RichTextLabel*> items = list->findChildren<RichTextLabel*>();
    ASSERT_EQ(items.size(), 3);
    EXPECT_TRUE(items[0]->markup().endsWith(QStringLiteral(" first")));
    EXPECT_EQ(items[1]->markup(), QStringLiteral("2"));
    EXPECT_EQ(items[2]->markup(), QStringLiteral("true"));
    int bullets = 0;
    // The search by type returns every QLabel in the list, so the bullets are picked out by their
    // text before they are counted.
    for (QLabel* label : list->findChildren<QLabel*>()) {
        if (label->text() != QStringLiteral("•"))
            continue;
        ++bullets;
        EXPECT_EQ(text_colour(label), Palette::ACCENT_SOFT);
    }
    EXPECT_EQ(bullets, 3);
}

TEST_F(BlockFactoryTest, EquationsScaleByAFactorOrToTheColumn) {
    struct Case {
        const char* id;
        QJsonObject entry;
        QSize laid_out;
    };
    // The normal scale is 1.15: 400 x 60 becomes 460 x 69. At that scale the width of 1000 would
    // become 1150, more than the column of 820, so it is scaled by 0.82 instead, giving 820 x 82.
    // An entry without a size falls back to the drawing's own, 200 x 40, which becomes 230 x 46.
    const Case cases[] = {
        {"wide", {{"file", "wide.svg"}, {"width", 1000}, {"height", 100}}, {820, 82}},
        {"narrow", {{"file", "narrow.svg"}, {"width", 400}, {"height", 60}}, {460, 69}},
        {"own_size", {{"file", "own.svg"}}, {230, 46}}, // the drawing's 200 x 40
    };
    QJsonObject equations;
    for (const Case& c : cases)
        equations.insert(c.id, c.entry);
    m_root.write_json("assets/math/exp3/index.json", {{"equations", equations}});
    // All three drawings are 200 x 40, so the first two cases also prove that the size in the
    // index wins over the drawing's own; otherwise they too would come out at 230 x 46.
    for (const char* file : {"wide.svg", "narrow.svg", "own.svg"})
        m_root.write_svg(QStringLiteral("assets/math/exp3/") + file, 200, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The folder written above is the one for make()'s default chapter, exp3, which is how the
        // id finds its entry.
        QWidget* equation = make({{"type", "equation"}, {"id", c.id}});
        auto* image = equation->findChild<PictureView*>("EquationImage");
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->size(), c.laid_out);
        EXPECT_EQ(equation->findChild<RichTextLabel*>(), nullptr); // no caption asked for
    }
}

TEST_F(BlockFactoryTest, EquationTooltipCaptionAndMissingLabel) {
    m_root.write_json("assets/math/exp3/index.json",
                      {{"equations", QJsonObject{{"malus", QJsonObject{{"file", "m.svg"},
                                                                       {"tex", "I_0\\cos^2\\theta"}}}}}});
    m_root.write_svg("assets/math/exp3/m.svg", 100, 20);
    // The source shows only when the reader asked for it in the settings; without a tooltip the
    // picture lets the pointer through to the page.
    for (const bool show : {false, true}) {
        // The setting is changed before the block is made, and a new block is made for each value,
        // so nothing here relies on an existing picture following a later change.
        m_state.settings.show_latex = show;
        auto* image = make({{"type", "equation"}, {"id", "malus"}})->findChild<PictureView*>();
        EXPECT_EQ(image->toolTip(), show ? QStringLiteral("I_0\\cos^2\\theta") : QString()) << show;
        EXPECT_EQ(image->testAttribute(Qt::WA_TransparentForMouseEvents), !show) << show;
    }
    // A default-made Settings shows that the source is hidden unless the reader turns it on.
    m_state.settings = Settings(); // as on a first run
    EXPECT_TRUE(
        make({{"type", "equation"}, {"id", "malus"}})->findChild<PictureView*>()->toolTip().isEmpty());
    m_state.settings.show_latex = true;
    QWidget* equation = make({{"type", "equation"}, {"id", "malus"}, {"caption", "Malus"}});
    EXPECT_EQ(equation->findChild<PictureView*>()->toolTip(), QStringLiteral("I_0\\cos^2\\theta"));
    auto* caption = equation->findChild<RichTextLabel*>();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->markup(), QStringLiteral("[center][i]Malus[/i][/center]"));
    // The markup holds just the centring and italics; the dim colour appears in the rendered
    // text(), so it is looked for there.
    EXPECT_TRUE(caption->text().contains(css_color(Palette::TEXT_DIM)));

    // An unknown id still yields a widget, with a label naming the id, so a gap in the content is
    // visible on the page.
    QWidget* missing = make({{"type", "equation"}, {"id", "gone"}});
    auto* label = missing->findChild<QLabel*>("Missing");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("[equation gone missing]"));
    EXPECT_EQ(label->property("variation").toString(), QStringLiteral("Mono"));
    // Tests the one flag rather than the whole value, so the vertical alignment is free to change.
    EXPECT_TRUE(label->alignment() & Qt::AlignHCenter);
}

// The frame's ratio is width over height, here 400 / 100 = 4.0, and its height is capped by the
// factory's constant. The picture ignores the mouse, so the pointer reaches the page behind it.
TEST_F(BlockFactoryTest, FigureFitsItsPictureOrNamesWhatIsMissing) {
    m_root.write_png("assets/pictures/wide.png", 400, 100);
    QWidget* figure = make({{"type", "figure"}, {"src", "assets/pictures/wide.png"}, {"caption", "Fringes"}});
    auto* frame = figure->findChild<FitWidthBox*>();
    ASSERT_NE(frame, nullptr);
    EXPECT_DOUBLE_EQ(frame->ratio(), 4.0);
    EXPECT_EQ(frame->max_height(), BlockFactory::FIGURE_MAX_HEIGHT);
    EXPECT_TRUE(frame->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(figure->findChild<RichTextLabel*>()->markup(),
              QStringLiteral("[center][i]Fringes[/i][/center]"));

    // One path names a picture that was never written, the other climbs out of the content root.
    // Both give a label that repeats the path as the block gave it, and no picture frame.
    for (const char* src : {"assets/pictures/none.png", "../outside.png"}) {
        SCOPED_TRACE(src);
        QWidget* missing = make({{"type", "figure"}, {"src", src}});
        EXPECT_EQ(missing->findChild<QLabel*>("Missing")->text(),
                  QStringLiteral("[figure %1 missing]").arg(src));
        EXPECT_EQ(missing->findChild<FitWidthBox*>(), nullptr);
    }
}

TEST_F(BlockFactoryTest, TableColumnsAndCells) {
    struct Case {
        const char* name;
        QJsonObject block;
        double column;
        int columns;
        int min_cell;
    };
    const QJsonArray two_rows{QJsonArray{"a", "b"}, QJsonArray{"c", "d"}};
    // The column count comes from the header, else from the first row, else it is 1. Cells ask for
    // 150 unless the column is too narrow: in the last case (400 − 40 − 48) / 3 = 104, whereas
    // three columns in 820 would allow 244 and so stay at 150.
    const Case cases[] = {
        {"header of three", {{"header", QJsonArray{"x", "y", "z"}}, {"rows", two_rows}}, 820, 3, 150},
        {"first row of two", {{"rows", two_rows}}, 820, 2, 150},
        {"nothing", {}, 820, 1, 150},
        // The gaps between the columns come out of the column: (400 − 40 − 2 × 24) / 3.
        {"narrow column", {{"header", QJsonArray{"x", "y", "z"}}}, 400, 3, 104},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject block = c.block;
        block.insert("type", "table");
        QWidget* table = make(block, "exp3", c.column);
        auto* grid = table->findChild<QGridLayout*>();
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->columnCount(), c.columns);
        EXPECT_EQ(grid->horizontalSpacing(), 24);
        EXPECT_EQ(grid->verticalSpacing(), 8);
        // In the narrow case the whole adds up to 3 × 104 + 2 × 24 + 2 × 16 = 392, which fits in
        // 400; with cells of 150 it would be 530.
        for (RichTextLabel* cell : table->findChildren<RichTextLabel*>())
            EXPECT_EQ(cell->minimumWidth(), c.min_cell);
        // Cells, gaps and the panel's margins fit the column.
        EXPECT_LE(c.columns * c.min_cell + (c.columns - 1) * 24 + 2 * 16, c.column);
    }
}

// Cells are placed one after another, not row by row. With three columns, the header fills row 0
// and the four cells of the first row take row 1 and then (2, 0), so "45°" lands at (2, 1) instead
// of starting a row of its own.
TEST_F(BlockFactoryTest, TableHeaderIsBoldAccentAndRowsFlowOn) {
    QWidget* table = make({{"type", "table"},
                           {"header", QJsonArray{"Angle", "Passes", "Note"}},
                           {"rows", QJsonArray{QJsonArray{"0°", 1, "a", "shifted"}, QJsonArray{"45°"}}}});
    auto* grid = table->findChild<QGridLayout*>();
    // itemAtPosition() returns null for an empty place, so this may be asked only about positions
    // that the table is known to fill.
    const auto cell = [grid](int row, int column) {
        return qobject_cast<RichTextLabel*>(grid->itemAtPosition(row, column)->widget())->markup();
    };
    EXPECT_EQ(cell(0, 0), QStringLiteral("[b]Angle[/b]"));
    EXPECT_TRUE(qobject_cast<RichTextLabel*>(grid->itemAtPosition(0, 1)->widget())
                    ->text()
                    .contains(css_color(Palette::ACCENT_SOFT)));
    EXPECT_EQ(cell(1, 1), QStringLiteral("1"));
    EXPECT_EQ(cell(2, 0), QStringLiteral("shifted")); // a long row pushes the cells after it along
    EXPECT_EQ(cell(2, 1), QStringLiteral("45°"));
}

TEST_F(BlockFactoryTest, CalloutKickerHeadingAndColour) {
    struct Case {
        const char* kind; // nullptr: no kind given
        const char* title;
        const char* kicker; // nullptr: none
        const char* heading;
        QColor colour;
    };
    // A known kind has a label of its own. Without a title that label is the heading and there is
    // no kicker; with a title, the title becomes the heading and the label moves up to the kicker
    // in capitals. An unknown kind such as aside has no label to move, so it never gets a kicker
    // and falls back to a plain "Note". Leaving the kind out gives "Note" with a sign in front. Of
    // these kinds, paradox alone changes the heading's colour.
    const Case cases[] = {
        {"history", "", nullptr, "✎  A bit of history", Palette::ACCENT_SOFT},
        {"history", "Malus, 1808", "✎  A BIT OF HISTORY", "Malus, 1808", Palette::ACCENT_SOFT},
        {"math", "", nullptr, "∑  Maths check-in", Palette::ACCENT_SOFT},
        {"lab", "Bench", "◆  IN THE LABORATORY", "Bench", Palette::ACCENT_SOFT},
        {"aside", "", nullptr, "Note", Palette::ACCENT_SOFT},
        {"aside", "Titled", nullptr, "Titled", Palette::ACCENT_SOFT},
        {"paradox", "", nullptr, "?  The puzzle", Palette::PINK},
        {"paradox", "Three polarizers", "?  THE PUZZLE", "Three polarizers", Palette::PINK},
        {nullptr, "", nullptr, "ⓘ  Note", Palette::ACCENT_SOFT},
    };
    for (const Case& c : cases) {
        // The null kind is replaced before the string is built, since a std::string must not be
        // constructed from a null pointer.
        SCOPED_TRACE(std::string(c.kind ? c.kind : "(none)") + " / " + c.title);
        QJsonObject block{{"type", "callout"}, {"title", QString::fromUtf8(c.title)}, {"text", "body |H⟩"}};
        // For the last case the key is left out altogether, which is not the same as giving an
        // unknown kind.
        if (c.kind)
            block.insert("kind", c.kind);
        QWidget* callout = make(block);
        EXPECT_EQ(callout->property("variation").toString(), QStringLiteral("Callout"));
        auto* kicker = callout->findChild<QLabel*>("CalloutKicker");
        if (c.kicker) {
            ASSERT_NE(kicker, nullptr);
            EXPECT_EQ(kicker->text(), QString::fromUtf8(c.kicker));
        } else {
            EXPECT_EQ(kicker, nullptr);
        }
        auto* heading = callout->findChild<QLabel*>("CalloutHeading");
        EXPECT_EQ(heading->text(), QString::fromUtf8(c.heading));
        EXPECT_EQ(heading->property("variation").toString(), QStringLiteral("H3"));
        EXPECT_EQ(text_colour(heading), c.colour);
        EXPECT_EQ(callout->findChild<RichTextLabel*>()->markup(), TextKit::ketify("body |H⟩"));
    }
}

// With no title given, the heading falls back to "Video". The address serves as both the link's
// target and its visible text.
TEST_F(BlockFactoryTest, VideoIsACalloutWithTheAddressAsLink) {
    QWidget* video = make({{"type", "video"}, {"url", "https://example.org/film"}});
    EXPECT_EQ(video->findChild<QLabel*>("CalloutKicker")->text(), QStringLiteral("▶  WATCH"));
    EXPECT_EQ(video->findChild<QLabel*>("CalloutHeading")->text(), QStringLiteral("Video"));
    EXPECT_EQ(video->findChild<RichTextLabel*>()->markup(),
              QStringLiteral("[url=https://example.org/film]https://example.org/film[/url]"));
}

TEST_F(BlockFactoryTest, WidgetFrameConfiguresBeforeShowingAndFillsThePanel) {
    // An earlier test in the same process may have left a pointer to a deleted probe here.
    g_probe = nullptr;
    QWidget* frame = make({{"type", "widget"},
                           {"scene", "probe_widget"},
                           {"params", QJsonObject{{"angle", 30}, {"modes", QJsonArray{"a", "b"}}}},
                           {"height", 420}});
    ProbeWidget* probe = g_probe;
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->configure_calls, 1);
    EXPECT_FALSE(probe->shown_when_configured);
    EXPECT_EQ(probe->configured.value("angle").toInt(), 30);
    // The JSON array arrives as a variant that converts to a string list, so a widget can read its
    // params without handling JSON itself.
    EXPECT_EQ(probe->configured.value("modes").toStringList(), (QStringList{"a", "b"}));
    EXPECT_EQ(frame->minimumHeight(), 420);
    EXPECT_EQ(probe->parentWidget(), frame);
    EXPECT_EQ(probe->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    // Gives the frame a known size. Layout requests are posted as events, so they are processed
    // before the heights are compared; the probe must then fill everything inside the frame's
    // margins.
    frame->resize(800, 420);
    QCoreApplication::processEvents();
    EXPECT_EQ(probe->height(), frame->contentsRect().height());

    // The full path names the widget folder's entry too.
    g_probe = nullptr;
    make({{"type", "widget"}, {"scene", "ui/widgets/probe_widget"}});
    EXPECT_NE(g_probe, nullptr);
}

// A short scene name is completed with the ui/widgets/ folder in the message, so an author sees
// where the widget was expected. The block gives no height, so the panel takes the default one.
TEST_F(BlockFactoryTest, MissingWidgetNamesItsFullPathInAPanelOfTheDefaultHeight) {
    QWidget* frame = make({{"type", "widget"}, {"scene", "no_such_widget"}});
    EXPECT_EQ(frame->minimumHeight(), int(BlockFactory::WIDGET_DEFAULT_HEIGHT));
    EXPECT_EQ(frame->findChild<QLabel*>("Missing")->text(),
              QStringLiteral("[widget ui/widgets/no_such_widget missing]"));
}

TEST_F(BlockFactoryTest, LabBlockEntersTheChaptersLabAndRecordsTheVisit) {
    auto* button = qobject_cast<QPushButton*>(make({{"type", "lab"}}, "exp3"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("◆  Enter the lab"));
    EXPECT_EQ(button->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    // The click is delivered before this call returns, so the route and the progress can be
    // checked at once.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(m_state.current_route, Route::lab("exp3"));
    // at() throws if the chapter has no record, so this line also proves that there is one for
    // exp3.
    EXPECT_TRUE(m_state.progress.at("exp3").lab_visited);
    EXPECT_EQ(qobject_cast<QPushButton*>(make({{"type", "lab"}, {"label", "Go"}}))->text(),
              QStringLiteral("Go"));
}

// A chapter without a lab, the one on reading data, opens the lab of the chapter it names.
TEST_F(BlockFactoryTest, LabBlockMayOpenAnotherChaptersLabSetUp) {
    auto* button = qobject_cast<QPushButton*>(
        make({{"type", "lab"}, {"lab", "exp2"}, {"settings", "data=1"}}, "analysis"));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    // The route takes the chapter named by the block, not the one the page belongs to, and carries
    // the settings text along unchanged.
    EXPECT_EQ(m_state.current_route, Route::lab("exp2", "data=1"));
    EXPECT_TRUE(m_state.progress.at("exp2").lab_visited);
    // The visit is credited to exp2, whose lab was opened. Looking with count() avoids adding a
    // record for analysis, which operator[] would do.
    EXPECT_EQ(m_state.progress.count("analysis"), 0u);
}

TEST_F(BlockFactoryTest, SpacerAndCarousel) {
    EXPECT_EQ(make({{"type", "spacer"}})->height(), 20);
    EXPECT_EQ(make({{"type", "spacer"}, {"height", 64}})->height(), 64);
    // Neither picture is written to the content root, so the count follows the slides listed in
    // the block, not the files found.
    auto* carousel = qobject_cast<Carousel*>(
        make({{"type", "carousel"},
              {"slides", QJsonArray{QJsonObject{{"src", "a.png"}}, QJsonObject{{"src", "b.png"}}}}}));
    ASSERT_NE(carousel, nullptr);
    EXPECT_EQ(carousel->count(), 2);
}

// The answer stays hidden until the reader asks for it: by mouse, by a tap, or by Tab and then
// Enter or Space; asking again hides it.
TEST_F(BlockFactoryTest, QuestionHidesItsAnswerUntilRevealed) {
    auto* question = qobject_cast<QuestionBlock*>(
        make({{"type", "question"}, {"text", "What is x^2 at x = 3?"}, {"answer", "It is 9, as |ψ⟩ says."}}));
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->findChild<QLabel*>("QuestionTitle")->text(), QStringLiteral("TRY IT"));
    EXPECT_EQ(question->findChild<RichTextLabel*>("QuestionText")->markup(),
              TextKit::ketify("What is x^2 at x = 3?"));
    auto* answer = question->findChild<RichTextLabel*>("Answer");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->markup(), TextKit::ketify("It is 9, as |ψ⟩ says."));
    auto* button = question->findChild<QPushButton*>("RevealButton");
    ASSERT_NE(button, nullptr);
    // Tab can reach the button, but a click does not move the focus to it.
    EXPECT_EQ(button->focusPolicy(), Qt::TabFocus);

    const auto shown = [&] { return answer->isVisible(); };
    EXPECT_FALSE(shown());
    EXPECT_EQ(button->text(), QStringLiteral("Show the answer"));

    using Act = std::function<void()>;
    // The test owns the device it creates; deleting it also unregisters it.
    const std::unique_ptr<QPointingDevice> finger(QTest::createTouchDevice());
    // Each way is a single act that toggles the answer. The loop below performs it twice, so every
    // way starts and ends with the answer hidden and does not depend on the one before it.
    const std::pair<const char*, Act> ways[] = {
        {"click", [&] { QTest::mouseClick(button, Qt::LeftButton); }},
        {"return", [&] { QTest::keyClick(button, Qt::Key_Return); }},
        {"enter", [&] { QTest::keyClick(button, Qt::Key_Enter); }},
        {"space", [&] { QTest::keyClick(button, Qt::Key_Space); }},
        {"tap",
         [&] {
             // The touch goes to the page, not to the button, so the button's centre is mapped
             // into page coordinates. That is done again on every tap, because showing the answer
             // may move the button. The temporary returned by touchEvent() sends its event when it
             // is destroyed at the end of the statement, so the press arrives before the release;
             // the shared id 0 makes them one finger.
             const QPoint at = button->mapTo(&m_page, button->rect().center());
             QTest::touchEvent(&m_page, finger.get()).press(0, at, &m_page);
             QTest::touchEvent(&m_page, finger.get()).release(0, at, &m_page);
         }},
    };
    for (const auto& [name, act] : ways) {
        SCOPED_TRACE(name);
        act();
        EXPECT_TRUE(shown());
        EXPECT_EQ(button->text(), QStringLiteral("Hide the answer"));
        act();
        EXPECT_FALSE(shown());
        EXPECT_EQ(button->text(), QStringLiteral("Show the answer"));
    }

    // A title in the block replaces the default "TRY IT" and is put in capitals in the same way.
    auto* titled =
        make({{"type", "question"}, {"title", "Think first"}, {"text", "Why?"}, {"answer", "So."}});
    EXPECT_EQ(titled->findChild<QLabel*>("QuestionTitle")->text(), QStringLiteral("THINK FIRST"));
    // Every new page starts with its answers hidden.
    EXPECT_FALSE(titled->findChild<RichTextLabel*>("Answer")->isVisible());
}

TEST_F(BlockFactoryTest, TouchModeTextIsNotSelectable) {
    // Touch mode is switched on before the label is made. Selecting by mouse must then be off,
    // while links must still answer to a press.
    m_touch.set(true);
    auto* text =
        qobject_cast<RichTextLabel*>(make({{"type", "text"}, {"text", "[url=https://example.org]x[/url]"}}));
    EXPECT_FALSE(text->textInteractionFlags() & Qt::TextSelectableByMouse);
    EXPECT_TRUE(text->textInteractionFlags() & Qt::LinksAccessibleByMouse);
}
