#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <cstdlib>

// Helpers for the theme tests that look at pixels rendered on the offscreen platform.
namespace RenderSupport {

inline bool near(const QColor& a, const QColor& b, int tolerance = 2) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

inline int count_near(const QImage& image, const QColor& color, int tolerance = 2) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += near(image.pixelColor(x, y), color, tolerance) ? 1 : 0;
    return count;
}

inline QImage render(QWidget* widget) { return widget->grab().toImage(); }

// Total darkness of `text` drawn in black on white: heavier weights leave more ink.
inline double ink(const QFont& font, const QString& text) {
    QImage image(900, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(10, 90, text);
    }
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += 255 - qGray(image.pixel(x, y));
    return sum / 255.0;
}

} // namespace RenderSupport
