/*
 * Checks the border width and padding that ThemeBuilder::flat_box works out, first on the returned
 * value and then on a real frame. For the frame, the box becomes a style sheet, a small widget is
 * laid out inside, and both its position and the rendered pixels are compared.
 */
#include "render_support.h"
#include "ui/theme/palette.h"
#include "ui/theme/theme_builder.h"

#include <QFrame>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

struct BorderCase {
    QColor border;
    int asked;
    int expected;
};

void PrintTo(const BorderCase& c, std::ostream* out) {
    *out << "alpha " << c.border.alpha() << ", width " << c.asked;
}

class FlatBoxBorder : public testing::TestWithParam<BorderCase> {};

TEST_P(FlatBoxBorder, HasNoWidthOnlyWhenFullyTransparent) {
    const BorderCase c = GetParam();
    // The cut is at alpha 0 exactly: red with alpha 0 loses its asked width of 5, while with alpha
    // 1 it keeps its 2.
    EXPECT_EQ(ThemeBuilder::flat_box(Palette::BG_PANEL, c.border, 10, c.asked).border_w, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Colours, FlatBoxBorder,
                         testing::Values(BorderCase{Qt::transparent, 1, 0},
                                         BorderCase{QColor(255, 0, 0, 0), 5, 0},
                                         BorderCase{QColor(255, 0, 0, 1), 2, 2},
                                         BorderCase{Palette::BORDER, 3, 3}));

struct MarginCase {
    QColor border;
    int border_w;
    int pad;
};

void PrintTo(const MarginCase& c, std::ostream* out) {
    *out << "border " << c.border_w << " (alpha " << c.border.alpha() << "), pad " << c.pad;
}

class FlatBoxOnAFrame : public testing::TestWithParam<MarginCase> {};

// Content starts `pad` from the outer edge whatever the border width, and the box is filled
// with its colour inside a border of its border colour.
TEST_P(FlatBoxOnAFrame, KeepsContentPadFromTheEdgeAndPaintsFillAndBorder) {
    const MarginCase c = GetParam();
    const FlatBox box = ThemeBuilder::flat_box(Palette::BG_PANEL, c.border, 0, c.border_w, c.pad);
    QFrame frame;
    frame.setStyleSheet(QStringLiteral("QFrame { %1 }").arg(box.style_sheet()));
    auto* layout = new QVBoxLayout(&frame);
    // Otherwise the layout would add the style's default margins and move the content away from
    // the expected point.
    layout->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget;
    content->setFixedSize(40, 20);
    layout->addWidget(content, 0, Qt::AlignLeft | Qt::AlignTop);
    frame.resize(200, 120);
    frame.show();
    layout->activate();

    // A style sheet places content after border plus padding, so a 2-pixel border with pad 10 must
    // leave 8 for the padding, and a border of 3 with pad 3 must leave none.
    EXPECT_EQ(content->geometry().topLeft(), QPoint(c.pad, c.pad));
    const QImage image = RenderSupport::render(&frame);
    EXPECT_TRUE(RenderSupport::near(image.pixelColor(150, 100), Palette::BG_PANEL));
    // Asks the box and not the case, since the transparent row wants a width of 4 but has no
    // border to look at. Column 0 lies in the left border even when that is one pixel wide.
    if (box.border_w > 0) {
        EXPECT_TRUE(RenderSupport::near(image.pixelColor(0, 60), c.border));
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, FlatBoxOnAFrame,
                         testing::Values(MarginCase{Qt::transparent, 4, 12},
                                         MarginCase{Palette::ACCENT, 1, 12},
                                         MarginCase{Palette::ACCENT, 2, 10},
                                         MarginCase{Palette::ACCENT, 3, 3}));

} // namespace
