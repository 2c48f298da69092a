// The outline around a shape, from the shape's pixels.
#include "render/outline_mask.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <gtest/gtest.h>

#include "platform/resource_root.h"

namespace {

// QImage leaves new pixels uninitialised, so the fill is needed before anything is painted or
// compared.
QImage alpha_image(int w, int h) {
    QImage image(w, h, QImage::Format_Alpha8);
    image.fill(0);
    return image;
}

TEST(OutlineMask, ADiscGrowsByTheRadiusAllRound) {
    // The centre lies off the pixel grid so that the rim is uneven. At radius 8 the outline
    // reaches 17 pixels, from x 23.3 to 57.3, well inside the image.
    const QPointF centre(40.3, 37.8);
    const double disc = 9.0;
    QImage shape = alpha_image(80, 76);
    {
        // The inner block ends the painter before the image's pixels are read.
        QPainter painter(&shape);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawEllipse(centre, disc, disc);
    }
    for (const int radius : {1, 4, 8}) {
        const QImage outline = OutlineMask::around(shape, radius);
        ASSERT_EQ(outline.size(), shape.size());
        ASSERT_EQ(outline.format(), QImage::Format_Alpha8);
        for (int y = 0; y < shape.height(); ++y)
            for (int x = 0; x < shape.width(); ++x) {
                // Distances are measured from pixel centres, hence the 0.5.
                const double r = std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y());
                const int a = outline.constScanLine(y)[x];
                // One pixel either side of the ideal rim is left unchecked, as anti-aliasing may
                // give it any value. For radius 4 the rim is at 13: below 12 must be solid, beyond
                // 14 empty.
                if (r < disc + radius - 1.0) {
                    ASSERT_EQ(a, 255) << radius << " at " << x << "," << y;
                } else if (r > disc + radius + 1.0) {
                    ASSERT_EQ(a, 0) << radius << " at " << x << "," << y;
                }
            }
    }
}

// Text outlined from its pixels looks as text stroked with a pen twice the radius wide.
TEST(OutlineMask, MatchesAStrokedOutlineOfText) {
    const int id =
        QFontDatabase::addApplicationFont(ResourceRoot::path(QStringLiteral("assets/fonts/DejaVuSans.ttf")));
    // addApplicationFont gives -1 when the file can't be loaded; an installed font of that name is
    // then asked for.
    QFont font(id >= 0 ? QFontDatabase::applicationFontFamilies(id).value(0) : QStringLiteral("DejaVu Sans"));
    font.setPixelSize(36);
    QPainterPath path;
    path.addText(QPointF(12, 48), font, QStringLiteral("LASER · 405 nm · λ/2 |↔⟩"));
    // The 14 extra pixels on the right hold the 8-pixel outline with 6 to spare.
    const QSize size(int(path.boundingRect().right()) + 14, 66);
    const int radius = 8;

    QImage glyphs = alpha_image(size.width(), size.height());
    QImage stroked = alpha_image(size.width(), size.height());
    {
        QPainter painter(&glyphs);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(path, Qt::black);
    }
    {
        QPainter painter(&stroked);
        painter.setRenderHint(QPainter::Antialiasing);
        // A pen is centred on its path, so a width of 16 reaches 8 pixels outwards. Round caps and
        // joins match the shape a disc of that radius sweeps.
        painter.strokePath(path, QPen(Qt::black, 2.0 * radius, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // Fills the glyph interiors, which the stroke alone could leave open in thick parts.
        painter.fillPath(path, Qt::black);
    }
    const QImage outline = OutlineMask::around(glyphs, radius);
    double total = 0.0;
    int far_off = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const int diff = std::abs(int(outline.constScanLine(y)[x]) - int(stroked.constScanLine(y)[x]));
            total += diff;
            far_off += diff > 160 ? 1 : 0;
        }
    const double pixels = double(size.width()) * size.height();
    EXPECT_LT(total / pixels, 4.0) << "mean difference in 1/255";
    // The limit grows with the image: 600 by 66 pixels would give 39600 × 0.002, so 79, and at
    // most 78 could be far off.
    EXPECT_LT(far_off, int(pixels * 0.002)) << "pixels that differ by more than a rim pixel can";
}

TEST(OutlineMask, NothingAroundNothing) {
    // An image without pixels must come back empty instead of failing.
    EXPECT_TRUE(OutlineMask::around(QImage(0, 0, QImage::Format_Alpha8), 4).size().isEmpty());
    const QImage outline = OutlineMask::around(alpha_image(7, 5), 3);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(outline.constScanLine(y)[x], 0);
}

} // namespace
