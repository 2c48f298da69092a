/*
 * Checks the image a label node draws for its text: where the outline lies, how the size follows
 * outline and lines, and when the image is drawn again. Labels come from one helper that gives
 * them red text and a blue outline, far enough apart for a colour match to tell the two kinds of
 * pixel. Redrawing is detected through the image's cache key, not by comparing pixels.
 */
#include "render/label_node.h"

#include <QFontDatabase>
#include <gtest/gtest.h>

#include "platform/resource_root.h"

namespace {

// The symbol font the labs use, so that arrows, kets and Greek letters have glyphs.
QFont symbol_font(int pixels) {
    // addApplicationFont returns -1 when the file can't be loaded; the font is then looked up by
    // family name.
    const int id =
        QFontDatabase::addApplicationFont(ResourceRoot::path(QStringLiteral("assets/fonts/DejaVuSans.ttf")));
    QFont font(id >= 0 ? QFontDatabase::applicationFontFamilies(id).value(0) : QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    return font;
}

// The colour is unpremultiplied before comparing, and pixels with alpha 200 or less never match,
// which leaves out faint edges.
bool near_colour(QRgb premultiplied, const QColor& colour, int tolerance = 40) {
    const QColor c = QColor::fromRgba(qUnpremultiply(premultiplied));
    return qAlpha(premultiplied) > 200 && std::abs(c.red() - colour.red()) < tolerance &&
           std::abs(c.green() - colour.green()) < tolerance && std::abs(c.blue() - colour.blue()) < tolerance;
}

std::unique_ptr<LabelNode> make_label(const QString& text, int outline) {
    auto label = std::make_unique<LabelNode>();
    label->set_font(symbol_font(36));
    label->set_text(text);
    label->set_color(QColor(255, 40, 40));
    label->set_outline_color(QColor(40, 40, 255));
    label->set_outline_size(outline);
    return label;
}

} // namespace

TEST(LabelNode, GlyphsAreSurroundedByTheOutlineColour) {
    const auto label = make_label(QStringLiteral("|↔⟩ λ/2 · 22.5°"), 6);
    // The cast of each scan line to QRgb below relies on this 32-bit format.
    const QImage image = label->image().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_FALSE(image.isNull());
    int text_pixels = 0, rows_checked = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int first = -1;
        for (int x = 0; x < image.width() && first < 0; ++x) {
            if (qAlpha(row[x]) > 200)
                first = x;
        }
        for (int x = 0; x < image.width(); ++x)
            text_pixels += near_colour(row[x], QColor(255, 40, 40)) ? 1 : 0;
        if (first >= 0) {
            // Coming from the left, the first solid pixel of any row is outline, never text.
            ++rows_checked;
            // Text and outline differ by 215 in both red and blue, so even a tolerance of 90
            // cannot take one for the other.
            EXPECT_TRUE(near_colour(row[first], QColor(40, 40, 255), 90)) << "row " << y;
        }
    }
    // These minimums keep the test from passing on an image with hardly any text or solid rows.
    EXPECT_GT(text_pixels, 200);
    EXPECT_GT(rows_checked, 20);
    // Transparent all around the outline.
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(image.width() - 1, image.height() - 1)), 0);
}

TEST(LabelNode, ImageGrowsWithOutlineAndLinesAndIsRedrawnOnlyOnChange) {
    const auto made = make_label(QStringLiteral("CC"), 0);
    LabelNode& label = *made;
    const QSize plain = label.image().size();
    label.set_outline_size(8);
    // The outline adds its 8 px on both the left and the right, hence 16.
    EXPECT_EQ(label.image().width(), plain.width() + 16);
    label.set_text(QStringLiteral("CC\nD1 12   D2 9"));
    EXPECT_GT(label.image().height(), plain.height() + 16 + 30);

    // The key changes when the image is replaced or modified, so an equal key after setting the
    // same values shows that nothing was redrawn.
    const qint64 key = label.image().cacheKey();
    label.set_text(label.text());
    label.set_color(label.color());
    EXPECT_EQ(label.image().cacheKey(), key);
    label.set_color(QColor(255, 105, 180));
    EXPECT_NE(label.image().cacheKey(), key);
    label.set_text(QString());
    EXPECT_TRUE(label.image().isNull());
}
