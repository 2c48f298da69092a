// The mipmap levels label textures are uploaded with, made on the CPU.
#include "render/label_pass.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// The fill is an ordinary colour that QImage converts to premultiplied bytes, so the opaque and
// clear fills used here are stored as written.
QImage image(int w, int h, QRgb fill = qRgba(0, 0, 0, 0)) {
    QImage i(w, h, QImage::Format_RGBA8888_Premultiplied);
    i.fill(QColor::fromRgba(fill));
    return i;
}

TEST(LabelMipChain, HalvesEachSideDownToOneTexel) {
    struct Case {
        QSize size;
        std::vector<QSize> levels;
    };
    // A side halves rounding down and stops at 1 while the other goes on: 5×3 gives 2×1, then 1×1.
    // At 197×62 the width needs seven halvings, so the height stays at 1 for the last two.
    const Case cases[] = {
        {{1, 1}, {{1, 1}}},
        {{4, 4}, {{4, 4}, {2, 2}, {1, 1}}},
        {{5, 3}, {{5, 3}, {2, 1}, {1, 1}}},
        {{1, 6}, {{1, 6}, {1, 3}, {1, 1}}},
        // A lab label: the chain GL needs for a complete texture, floor(log2(197)) + 1 levels.
        {{197, 62}, {{197, 62}, {98, 31}, {49, 15}, {24, 7}, {12, 3}, {6, 1}, {3, 1}, {1, 1}}},
    };
    for (const Case& c : cases) {
        const std::vector<QImage> chain = LabelPass::mip_chain(image(c.size.width(), c.size.height()));
        std::vector<QSize> sizes;
        for (const QImage& level : chain) {
            sizes.push_back(level.size());
            EXPECT_EQ(level.format(), QImage::Format_RGBA8888_Premultiplied);
        }
        EXPECT_EQ(sizes, c.levels) << c.size.width() << "×" << c.size.height();
    }
}

TEST(LabelMipChain, EachTexelIsTheRoundedMeanOfTheFourItCovers) {
    // Premultiplied texels: means of the stored bytes are the right blend.
    QImage top = image(3, 2);
    // setPixel stores these values without premultiplying them, so no channel may exceed its
    // alpha.
    top.setPixel(0, 0, qRgba(200, 0, 0, 200));
    top.setPixel(1, 0, qRgba(0, 100, 0, 100));
    top.setPixel(0, 1, qRgba(0, 0, 51, 51));
    top.setPixel(1, 1, qRgba(1, 1, 1, 1));
    top.setPixel(2, 0, qRgba(255, 255, 255, 255)); // the odd column: left out
    top.setPixel(2, 1, qRgba(255, 255, 255, 255));
    const std::vector<QImage> chain = LabelPass::mip_chain(top);
    ASSERT_EQ(chain.size(), 2u);
    const QRgb mean = chain[1].pixel(0, 0);
    // Adding 2 before the integer division rounds to nearest: red is 203 / 4 = 50 and alpha 354 /
    // 4 = 88. Any share of the white third column would raise them.
    EXPECT_EQ(qRed(mean), (200 + 0 + 0 + 1 + 2) / 4);
    EXPECT_EQ(qGreen(mean), (0 + 100 + 0 + 1 + 2) / 4);
    EXPECT_EQ(qBlue(mean), (0 + 0 + 51 + 1 + 2) / 4);
    EXPECT_EQ(qAlpha(mean), (200 + 100 + 51 + 1 + 2) / 4);
}

TEST(LabelMipChain, AnOpaqueLabelStaysOpaqueAndItsColourKeeps) {
    // From 37×9 the chain passes through 4×1 and 2×1, which have no second row to average. Texels
    // read as clear beyond the edge would lower the alpha there.
    const std::vector<QImage> chain = LabelPass::mip_chain(image(37, 9, qRgba(90, 160, 220, 255)));
    for (const QImage& level : chain)
        for (int y = 0; y < level.height(); ++y)
            for (int x = 0; x < level.width(); ++x)
                ASSERT_EQ(level.pixel(x, y), qRgba(90, 160, 220, 255)) << level.width() << "×" << level.height();
}

} // namespace
