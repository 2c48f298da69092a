#include "app/content_db.h"
#include "ui/chapter/block_factory.h"
#include "ui/widgets/widget_base.h"

#include <QJsonObject>
#include <gtest/gtest.h>
#include <memory>

// The demo shows how a page embeds a widget with its parameters, so every parameter it gives
// must be one that the widget has: an unknown one is dropped without a word.
TEST(DemoChapter, EmbeddedWidgetsAreGivenParametersOfTheirOwn) {
    bool given_any = false;
    ContentDB content;
    for (const PageRecord& page : content.pages(QStringLiteral("demo"))) {
        for (const QJsonValue& value : page.blocks) {
            const QJsonObject block = value.toObject();
            const QString scene = block.value(QLatin1String("scene")).toString();
            const QVariantMap given = block.value(QLatin1String("params")).toObject().toVariantMap();
            if (block.value(QLatin1String("type")).toString() != QLatin1String("widget") || given.isEmpty())
                continue;
            SCOPED_TRACE(scene.toStdString());
            const std::unique_ptr<QWidget> frame(
                BlockFactory::widget(scene, given, BlockFactory::WIDGET_DEFAULT_HEIGHT));
            const auto* widget = frame->findChild<WidgetBase*>();
            ASSERT_NE(widget, nullptr);
            given_any = true;
            const QVariantMap defaults = widget->defaults();
            for (auto it = given.cbegin(); it != given.cend(); ++it)
                EXPECT_TRUE(defaults.contains(it.key())) << it.key().toStdString();
        }
    }
    EXPECT_TRUE(given_any) << "the demo embeds no widget with parameters";
}
