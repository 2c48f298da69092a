#pragma once
#include "ui/kit/screen_context.h"

#include <QJsonObject>
#include <QString>
#include <QVariantMap>

class QWidget;

// Turns one content block of a page into one control. Course text goes through TextKit, which
// gives it the course notation (kets, bras, superscripts, subscripts).
class BlockFactory final {
public:
    BlockFactory() = delete;

    static constexpr double WIDGET_DEFAULT_HEIGHT = 360.0;
    static constexpr double FIGURE_MAX_HEIGHT = 720.0;
    // The control of one block, for a reading column `column_width` wide; nullptr (after a
    // warning) for a kind that does not exist. `context` is the run the page is shown in.
    static QWidget* make(const ScreenContext& context, const QJsonObject& block, const QString& chapter_id,
                         double column_width);

    // Scaled to fit `column_width`.
    static QWidget* equation(const ScreenContext& context, const QString& chapter_id, const QString& eq_id,
                             double column_width, const QString& caption = QString());
    static QWidget* figure(const QString& src, const QString& caption);
    static QWidget* callout(const QString& kind, const QString& title, const QString& text);
    static QWidget* widget(const QString& scene_path, const QVariantMap& params, double height);
};
