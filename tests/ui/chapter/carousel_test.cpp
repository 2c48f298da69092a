/*
 * Builds real widgets on a shown page and checks the picture carousel from outside: captions,
 * arrows, dots, missing pictures, swipes and the automatic change. The fixture writes two small
 * pictures; a test then asks it for a carousel over a list of slides and reaches the inner
 * controls by type or object name. Input goes in as synthetic mouse and enter events or as direct
 * calls to show_slide() and auto_advance(), and the result is read from index() and the controls.
 * Two plain tests cover FitWidthBox, the frame that derives its height from its width.
 */
#include "ui/chapter/carousel.h"

#include "app/app_state.h"
#include "labs/experiment_table.h"
#include "support/temp_content_root.h"
#include "support/temp_progress.h"
#include "ui/chapter/block_factory.h"
#include "ui/kit/text_kit.h"
#include "ui/chapter/carousel_dot.h"
#include "ui/chapter/fit_width_box.h"
#include "ui/kit/rich_text_label.h"
#include "ui/theme/theme_builder.h"

#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Counts the releases that reach the page behind the carousel.
class Page final : public QWidget {
public:
    int releases = 0;

protected:
    // Qt hands an ignored mouse event on to the parent widget, so a release on the frame arrives
    // here only if the carousel let it pass. Accepting it ends the journey.
    void mouseReleaseEvent(QMouseEvent* event) override {
        ++releases;
        event->accept();
    }
};

class CarouselTest : public ::testing::Test {
protected:
    CarouselTest() {
        // The ratios of the two pictures, 2.0 and 1/3, are far apart, so a frame's ratio tells
        // which one it came from. pics/gone.png is not written: slides that name it exercise the
        // missing picture.
        m_root.write_png("pics/wide.png", 400, 200);
        m_root.write_png("pics/tall.png", 100, 300);
        ThemeBuilder::install(&m_page);
        m_page.resize(900, 900);
        m_page.show();
    }

    // The page is already visible by now, and Qt keeps a child added to a visible parent hidden
    // until show() is called. Without that call the checks for visible controls would fail.
    Carousel* make(const std::vector<Carousel::Slide>& slides) {
        auto* carousel = new Carousel(m_state, &m_page);
        carousel->setup(slides);
        carousel->setGeometry(0, 0, 820, 700);
        carousel->show();
        return carousel;
    }
    Carousel* three() {
        return make(
            {{"pics/wide.png", "first |H⟩"}, {"pics/tall.png", "second"}, {"pics/gone.png", "third"}});
    }

    // The label is dereferenced without a check: it must exist even for a slide without a caption,
    // where it is only hidden. timer() may return null, as it does for a single slide.
    static QString caption(const Carousel* c) { return c->findChild<RichTextLabel*>("Caption")->markup(); }
    static FitWidthBox* frame(const Carousel* c) { return c->findChild<FitWidthBox*>("CarouselFrame"); }
    static QTimer* timer(const Carousel* c) { return c->findChild<QTimer*>("AutoAdvance"); }

    // A drag across the frame, from x to x + dx; whether the page behind saw the release.
    bool drag(Carousel* c, int x, int dx) {
        // The counter runs on through the whole test, so only its change during this one drag
        // matters.
        const int before = m_page.releases;
        QTest::mousePress(frame(c), Qt::LeftButton, {}, QPoint(x, 50));
        QTest::mouseRelease(frame(c), Qt::LeftButton, {}, QPoint(x + dx, 50));
        return m_page.releases > before;
    }

    TempContentRoot m_root;
    // m_file has to stand before m_state, whose initialiser takes its path. m_page comes last and
    // is destroyed first, while the state handed to the carousels still exists.
    TempProgress m_file;
    AppState m_state{chapter_records(), m_file.path()};
    Page m_page;
};

} // namespace

TEST(FitWidthBox, HeightFollowsTheWidthUpToTheLimit) {
    struct Case {
        double ratio;
        double max_height;
        double expected;
    };
    // At width 820 the height is 820 / ratio: 461.25 for 16:9 and 1640 for 0.5, which a limit of
    // 720 cuts to 720. A limit of 0 means none. A ratio of 0 is treated as 0.01, giving 82000
    // rather than a division by zero.
    for (const Case& c :
         {Case{16.0 / 9.0, 0, 461.25}, Case{0.5, 720, 720}, Case{0.5, 0, 1640}, Case{0.0, 0, 82000}}) {
        SCOPED_TRACE(c.ratio);
        FitWidthBox box;
        box.set_ratio(c.ratio);
        box.set_max_height(c.max_height);
        EXPECT_DOUBLE_EQ(box.fitted_height(820), c.expected);
    }
    // No ratio is set here, so this box relies on the 16:9 default.
    FitWidthBox box;
    box.show();
    box.resize(820, 10);
    EXPECT_EQ(box.minimumHeight(), 461);
    EXPECT_EQ(box.height(), 461);
    box.resize(820, 500); // within half a unit of 461.25: left as it is, so the layout settles
    EXPECT_EQ(box.minimumHeight(), 461);
    // 410 / (16 / 9) is 230.625, rounded to 231.
    box.resize(410, 500);
    EXPECT_EQ(box.minimumHeight(), 231);
}

TEST(FitWidthBox, SideChildrenSitAtTheEdgesAndTheOthersFill) {
    FitWidthBox box;
    box.set_ratio(820.0 / 400.0);
    auto* fill = new QWidget(&box);
    auto* left = new QWidget(&box);
    auto* right = new QWidget(&box);
    left->setMinimumSize(44, 56);
    right->setMinimumSize(44, 56);
    FitWidthBox::set_side(left, "left");
    FitWidthBox::set_side(right, "right");
    // 820 by 400 matches the ratio exactly, so the box adds no height. The side children keep
    // their minimum size, 8 in from the edge and centred: (400 - 56) / 2 = 172.
    box.resize(820, 400);
    box.show();
    EXPECT_EQ(fill->geometry(), QRect(0, 0, 820, 400));
    EXPECT_EQ(left->geometry(), QRect(8, 172, 44, 56));
    EXPECT_EQ(right->geometry(), QRect(820 - 8 - 44, 172, 44, 56));
}

TEST_F(CarouselTest, OneSlideHasNoArrowsDotsTimerOrCounter) {
    Carousel* carousel = make({{"pics/wide.png", "only |H⟩"}});
    EXPECT_EQ(carousel->findChildren<QPushButton*>().size(), 0);
    EXPECT_EQ(timer(carousel), nullptr);
    EXPECT_EQ(caption(carousel), TextKit::ketify("[center][i]only |H⟩[/i][/center]"));
    EXPECT_TRUE(carousel->findChild<RichTextLabel*>("Caption")->isVisible());
    Carousel* bare = make({{"pics/wide.png", ""}});
    EXPECT_FALSE(bare->findChild<RichTextLabel*>("Caption")->isVisible());
    EXPECT_DOUBLE_EQ(frame(bare)->ratio(), 2.0);
    EXPECT_EQ(frame(bare)->max_height(), BlockFactory::FIGURE_MAX_HEIGHT);
}

TEST_F(CarouselTest, CaptionsCountTheSlidesAndArrowsWrapAround) {
    Carousel* carousel = three();
    EXPECT_EQ(caption(carousel), TextKit::ketify("[center][i]1 / 3  ·  first |H⟩[/i][/center]"));
    auto* previous = carousel->findChild<QPushButton*>("PreviousPicture");
    auto* next = carousel->findChild<QPushButton*>("NextPicture");
    ASSERT_NE(previous, nullptr);
    EXPECT_EQ(previous->text(), QStringLiteral("‹"));
    EXPECT_EQ(previous->toolTip(), QStringLiteral("Previous picture"));
    EXPECT_EQ(next->toolTip(), QStringLiteral("Next picture"));
    for (QPushButton* arrow : {previous, next}) {
        EXPECT_EQ(arrow->focusPolicy(), Qt::NoFocus);
        EXPECT_GE(arrow->width(), 44);
        EXPECT_GE(arrow->height(), 56);
    }
    QTest::mouseClick(previous, Qt::LeftButton);
    EXPECT_EQ(carousel->index(), 2);
    EXPECT_EQ(caption(carousel), TextKit::ketify("[center][i]3 / 3  ·  third[/i][/center]"));
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(carousel->index(), 0);
    // Negative indices wrap as well: -4 + 2 * 3 = 2, the last slide. The % of C++ alone would
    // leave -1.
    carousel->show_slide(-4, false);
    EXPECT_EQ(carousel->index(), 2);
}

TEST_F(CarouselTest, DotsShowTheirSlideAndTheCurrentOneIsLit) {
    Carousel* carousel = three();
    const QList<CarouselDot*> dots = carousel->findChildren<CarouselDot*>();
    ASSERT_EQ(dots.size(), 3);
    EXPECT_EQ(dots[1]->toolTip(), QStringLiteral("Picture 2 of 3"));
    EXPECT_EQ(dots[1]->size(), QSize(28, 28));
    EXPECT_EQ(dots[1]->focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(dots[1], Qt::LeftButton);
    EXPECT_EQ(carousel->index(), 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(dots[i]->current(), i == 1);
}

TEST_F(CarouselTest, MissingPictureShowsItsPathAndTheRatioComesFromTheFirstPicture) {
    Carousel* carousel = make({{"pics/gone.png", "a"}, {"pics/tall.png", "b"}});
    auto* missing = carousel->findChild<QLabel*>("Missing");
    EXPECT_TRUE(missing->isVisible());
    EXPECT_EQ(missing->text(), QStringLiteral("[figure pics/gone.png missing]"));
    // The first slide has no picture to measure, so the second one, 100 by 300, sets the ratio.
    // With no picture at all, as below, the frame falls back to 16:9.
    EXPECT_DOUBLE_EQ(frame(carousel)->ratio(), 100.0 / 300.0);
    carousel->show_slide(1, true);
    EXPECT_FALSE(missing->isVisible());
    EXPECT_DOUBLE_EQ(frame(make({{"pics/gone.png", ""}, {"pics/none.png", ""}}))->ratio(), 16.0 / 9.0);
}

TEST_F(CarouselTest, SwipesOfAtLeastFortyUnitsTurnThePicture) {
    Carousel* carousel = three();
    EXPECT_TRUE(drag(carousel, 300, -39)); // too short: nothing changes, the page sees the release
    EXPECT_EQ(carousel->index(), 0);
    EXPECT_FALSE(drag(carousel, 300, -40)); // a swipe to the left: the next picture, release consumed
    EXPECT_EQ(carousel->index(), 1);
    EXPECT_FALSE(drag(carousel, 300, 120));
    EXPECT_EQ(carousel->index(), 0);
    // A release without its press does nothing.
    QTest::mouseRelease(frame(carousel), Qt::LeftButton, {}, QPoint(10, 50));
    EXPECT_EQ(carousel->index(), 0);
    // One slide does not swipe.
    Carousel* one = make({{"pics/wide.png", ""}});
    EXPECT_TRUE(drag(one, 300, -200));
    EXPECT_EQ(one->index(), 0);
}

TEST_F(CarouselTest, AdvancesEveryFiveSecondsUnlessPointedAtOrMotionIsReduced) {
    Carousel* carousel = three();
    ASSERT_NE(timer(carousel), nullptr);
    EXPECT_TRUE(timer(carousel)->isActive());
    EXPECT_EQ(timer(carousel)->interval(), 5000);
    // Calling the step directly spares the test a wait of five seconds.
    carousel->auto_advance();
    EXPECT_EQ(carousel->index(), 1);

    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QApplication::sendEvent(frame(carousel), &enter);
    carousel->auto_advance();
    EXPECT_EQ(carousel->index(), 1); // resting on the picture
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(frame(carousel), &leave);
    carousel->auto_advance();
    EXPECT_EQ(carousel->index(), 2);

    m_state.settings.reduce_motion = true;
    carousel->auto_advance();
    EXPECT_EQ(carousel->index(), 2);
    EXPECT_TRUE(timer(carousel)->isActive()); // the timer keeps running and checks again
    m_state.settings.reduce_motion = false;
    carousel->auto_advance();
    EXPECT_EQ(carousel->index(), 0); // after the last comes the first
}

TEST_F(CarouselTest, AChoiceByTheUserRestartsTheWait) {
    Carousel* carousel = three();
    QTimer* auto_timer = timer(carousel);
    // Stopped first, so that isActive() afterwards shows whether show_slide() started the timer.
    auto_timer->stop();
    carousel->show_slide(2, false); // an automatic change leaves the timer alone
    EXPECT_FALSE(auto_timer->isActive());
    carousel->show_slide(1, true); // a person's: the next automatic change is a full wait away
    EXPECT_TRUE(auto_timer->isActive());
    EXPECT_GT(auto_timer->remainingTime(), 4500); // a coarse timer: within 5 %
}
