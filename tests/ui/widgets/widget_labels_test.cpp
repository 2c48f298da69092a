// Every widget of the course, as its pages configure it, drawn at the narrowest and the widest
// width a reading column gives it: no label may sit on another label or across an arrow, leave
// its surface, or shrink below a readable size.
#include "platform/resource_root.h"
#include "support/shown_widget.h"
#include "ui/kit/widget_registry.h"
#include "ui/widget_kit/draw_log.h"
#include "ui/widget_kit/kit_drawing.h"
#include "ui/widgets/widget_base.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QSet>

#include <memory>

namespace {

// One widget as a page asks for it. The location is carried along only for failure messages.
struct Block {
    QString where; // chapter and page
    QString scene;
    QVariantMap params;
    int height = 0;
};

// Walks any JSON value depth first and appends each block whose scene is registered; strings,
// numbers and other plain values end the walk. Unregistered scenes are passed over without a
// fault. A block without a height gets the base minimum, so the 0 in the struct does not get
// through from here.
void collect(const QJsonValue& v, const QString& where, std::vector<Block>& out) {
    if (v.isArray()) {
        for (const QJsonValue& e : v.toArray())
            collect(e, where, out);
        return;
    }
    if (!v.isObject())
        return;
    const QJsonObject o = v.toObject();
    if (o.value("type").toString() == "widget" && WidgetRegistry::has(o.value("scene").toString()))
        out.push_back({where, o.value("scene").toString(), o.value("params").toObject().toVariantMap(),
                       o.value("height").toInt(WidgetBase::MIN_HEIGHT)});
    // Runs for matching widgets as well, so blocks nested inside another block's fields are also
    // found.
    for (auto it = o.begin(); it != o.end(); ++it)
        collect(it.value(), where, out);
}

// Every widget block of every chapter, developer chapters included.
std::vector<Block> content_widgets() {
    std::vector<Block> out;
    const QDir content(ResourceRoot::path("content"));
    for (const QString& chapter : content.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        QFile file(content.filePath(chapter + "/pages.json"));
        // A folder without a readable page file is skipped. A file that does not parse yields no
        // sections, and the count of scenes in the test below notices if a widget disappears that
        // way.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QJsonArray sections =
            QJsonDocument::fromJson(file.readAll()).object().value("sections").toArray();
        // Pages are numbered from 0 through the whole chapter, not per section. If the first
        // section has three pages, the second section starts at 3.
        int page = 0;
        for (const QJsonValue& section : sections)
            for (const QJsonValue& p : section.toObject().value("pages").toArray())
                collect(p, QStringLiteral("%1:%2").arg(chapter).arg(page++), out);
    }
    return out;
}

// What the widget draws when shown `width` wide and as high as its block asks (or as it needs,
// when its arrangement asks the page for more).
QStringList faults_at(const Block& block, int width) {
    std::unique_ptr<QWidget> made(WidgetRegistry::create(block.scene));
    auto* widget = dynamic_cast<WidgetBase*>(made.get());
    if (!widget)
        return {"not a widget"};
    widget->configure(block.params);
    widget->resize(width, block.height);
    widget->show();
    settle();
    // The minimum height is known only once the widget has been built and arranged at this width,
    // so the height is set in a second pass. Without it, a stacked arrangement could be squeezed
    // and report faults that a page would not show.
    widget->resize(width, std::max(block.height, widget->minimumHeight()));
    settle();
    // The log collects what is drawn while it exists. Creating it after the last settle keeps out
    // the paints made during showing and resizing, which would otherwise be recorded beside the
    // final one.
    DrawLog log;
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    widget->render(&image);
    return DrawLog::faults(log.items());
}

// Builds a log entry on a surface of 100 × 100. The default size of 12 px is above the readable
// limit of 10, and the default surface is shared, so a case triggers a fault only through the
// values it sets itself.
DrawLog::Item item(DrawLog::Item::Kind kind, QRectF box, QString s = "x", double size = 12.0,
                   const void* surface = nullptr) {
    return {kind, surface, QRectF(0, 0, 100, 100), QPolygonF(box), s, size};
}

} // namespace

TEST(WidgetLabels, NoLabelOverlapsAnotherOrAnArrowAtTheNarrowestAndWidestWidth) {
    const std::vector<Block> blocks = content_widgets();
    QSet<QString> scenes;
    for (const Block& b : blocks)
        scenes.insert(b.scene);
    // The course's ten widgets all appear in the pages.
    EXPECT_EQ(scenes.size(), 10) << QStringList(scenes.begin(), scenes.end()).join(", ").toStdString();
    // Uses expectations rather than assertions, so one run lists the faults of every block and
    // width instead of stopping at the first.
    for (const Block& block : blocks)
        for (const int width :
             {WidgetBase::NARROWEST_WIDTH, WidgetBase::COMPACT_PAGE_WIDTH, WidgetBase::WIDEST_WIDTH}) {
            const QStringList faults = faults_at(block, width);
            EXPECT_TRUE(faults.isEmpty())
                << block.scene.toStdString() << " on " << block.where.toStdString() << " at " << width
                << " px:\n  " << faults.join("\n  ").toStdString();
        }
}

TEST(WidgetLabels, TheLogFindsEachKindOfFault) {
    using K = DrawLog::Item::Kind;
    // Only its address is used, as the identity of a second surface.
    int other_surface = 0;
    struct Case {
        const char* what;
        std::vector<DrawLog::Item> items;
        const char* fault; // a part of the one fault expected; null for none
    };
    // Touching is not overlapping: boxes that meet at x = 20 are fine, while one starting at x =
    // 10 overlaps a box that ends at 20. Labels are compared with labels and arrows, but arrows
    // may cross each other. The cut text runs from 90 to 110 on a surface 100 wide. Items on
    // different surfaces are never held against each other.
    const Case cases[] = {
        {"two texts apart", {item(K::Text, {0, 0, 20, 10}), item(K::Text, {0, 12, 20, 10})}, nullptr},
        {"two texts touching at an edge",
         {item(K::Text, {0, 0, 20, 10}), item(K::Text, {20, 0, 20, 10})},
         nullptr},
        {"two texts overlapping",
         {item(K::Text, {0, 0, 20, 10}, "a"), item(K::Text, {10, 5, 20, 10}, "b")},
         "\"a\" (0.0, 0.0, 20.0×10.0) overlaps \"b\""},
        {"a pill over a text",
         {item(K::Pill, {0, 0, 40, 16}, "p"), item(K::Text, {30, 10, 20, 10}, "t")},
         "pill \"p\""},
        {"a text across an arrow",
         {item(K::Arrow, {0, 40, 100, 3}, {}), item(K::Text, {40, 35, 20, 10}, "θ")},
         "overlaps an arrow"},
        {"an arrow and a text beside it",
         {item(K::Arrow, {0, 40, 100, 3}, {}), item(K::Text, {40, 20, 20, 10})},
         nullptr},
        {"arrows crossing each other",
         {item(K::Arrow, {0, 40, 100, 3}, {}), item(K::Arrow, {40, 0, 3, 100}, {})},
         nullptr},
        {"a text cut at the right edge",
         {item(K::Text, {90, 10, 20, 10}, "cut")},
         "reaches outside its surface"},
        {"a text too small to read",
         {item(K::Text, {10, 10, 20, 10}, "tiny", 6.0)},
         "is 6.0 px, under 10 px"},
        {"overlapping texts on two surfaces",
         {item(K::Text, {0, 0, 20, 10}), item(K::Text, {0, 0, 20, 10}, "x", 12.0, &other_surface)},
         nullptr},
    };
    for (const Case& c : cases) {
        const QStringList faults = DrawLog::faults(c.items);
        if (!c.fault) {
            EXPECT_TRUE(faults.isEmpty()) << c.what << ": " << faults.join("; ").toStdString();
            continue;
        }
        // Exactly one fault is required, so an overlapping pair must not be reported once from
        // each side. The assertion also protects the access to the first entry.
        ASSERT_EQ(faults.size(), 1) << c.what << ": " << faults.join("; ").toStdString();
        EXPECT_TRUE(faults[0].contains(c.fault)) << c.what << ": " << faults[0].toStdString();
    }
}

TEST(WidgetLabels, TheKitRecordsWhatItDrawsWithThePaintersTransform) {
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    QPainter c(&image);
    const QFont font("DejaVu Sans");
    // Nothing hands the log to the drawing calls; it only has to exist before them to receive
    // their items.
    DrawLog log;
    WidgetKit::text(c, font, {10, 30}, "label", 14);
    WidgetKit::arrow(c, {10, 60}, {110, 60}, Qt::white, 4.0, 12.0);
    // From here on positions are given at twice their place in the image, while the log is
    // expected to hold the transformed values.
    c.scale(0.5, 0.5);
    WidgetKit::pill(c, font, {20, 80}, "pill", 14);
    WidgetKit::text(c, font, {20, 120}, "  ", 14); // nothing to see, nothing recorded
    c.end();
    ASSERT_EQ(log.items().size(), 3u);
    const QRectF label = log.items()[0].shape.boundingRect();
    EXPECT_NEAR(label.left(), 10, 2);
    // The y passed for the text is its baseline. "label" has no descenders, so its box ends at
    // about 30 and rises by less than 16.
    EXPECT_LT(label.bottom(), 31);
    EXPECT_GT(label.top(), 30 - 16);
    const QRectF shaft = log.items()[1].shape.boundingRect();
    EXPECT_DOUBLE_EQ(shaft.left(), 10);
    EXPECT_DOUBLE_EQ(shaft.right(), 110);
    EXPECT_DOUBLE_EQ(log.items()[1].shape.boundingRect().height(), 0.84 * 12); // the head is widest
    EXPECT_EQ(log.items()[2].kind, DrawLog::Item::Kind::Pill);
    EXPECT_DOUBLE_EQ(log.items()[2].pixel_size, 7.0);                              // 14 px at half scale
    // The pill's box starts 5 px left of its text: (20 − 5) / 2 = 7.5 after scaling.
    EXPECT_NEAR(log.items()[2].shape.boundingRect().left(), (20 - 5) / 2.0, 1e-9); // scaled box
    // The surface is the whole image in its own pixels, untouched by the painter's scale, so boxes
    // and surface can be compared directly.
    EXPECT_EQ(log.items()[2].surface_rect, QRectF(0, 0, 200, 100));
}
