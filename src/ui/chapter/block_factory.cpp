/*
 * Dispatches on a block's "type" and builds the matching control from its JSON fields, with
 * fallbacks for fields that are absent. Equations, figures, callouts and widgets come as one box
 * each, so a caption or frame travels with its content. A picture or widget that cannot be found
 * leaves a visible notice in its box, and the rest of the page can still be built. Controls are
 * returned without a parent, and the caller has to place them in a layout or delete them.
 */
#include "ui/chapter/block_factory.h"

#include "app/app_state.h"
#include "app/content_db.h"
#include "platform/log.h"
#include "ui/chapter/carousel.h"
#include "ui/chapter/chapter_log.h"
#include "ui/chapter/exercise_block.h"
#include "ui/chapter/fit_width_box.h"
#include "ui/chapter/picture_view.h"
#include "ui/chapter/question_block.h"
#include "ui/kit/rich_text_label.h"
#include "ui/kit/text_kit.h"
#include "ui/kit/widget_registry.h"
#include "ui/theme/palette.h"
#include "ui/theme/theme_builder.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// Enlargement of an equation over its stored size, used where the column has room for it.
constexpr double EQUATION_SCALE = 1.15;

// Numbers and booleans go through QVariant, so a table cell written as 3 reads "3"; toString()
// alone would give an empty text.
QString to_text(const QJsonValue& value) {
    return value.isString() ? value.toString() : value.toVariant().toString();
}

// The fallback stands in for an absent or null field only. An empty string in the block is kept,
// so "label": "" gives an empty label.
QString text_of(const QJsonObject& block, const char* key, const QString& fallback = QString()) {
    const QJsonValue value = block.value(QLatin1String(key));
    return value.isUndefined() || value.isNull() ? fallback : to_text(value);
}

// Keeps the order of the array; a value that is no array gives an empty list.
QStringList texts(const QJsonValue& value) {
    QStringList out;
    for (const QJsonValue& item : value.toArray())
        out << to_text(item);
    return out;
}

// An unknown kind gives an empty string, which callout() tests for when it chooses its heading.
QString icon_title(const QString& kind) {
    static const QHash<QString, QString> titles = {
        {QStringLiteral("math"), QStringLiteral("∑  Maths check-in")},
        {QStringLiteral("note"), QStringLiteral("ⓘ  Note")},
        {QStringLiteral("paradox"), QStringLiteral("?  The puzzle")},
        {QStringLiteral("lab"), QStringLiteral("◆  In the laboratory")},
        {QStringLiteral("video"), QStringLiteral("▶  Watch")},
        {QStringLiteral("history"), QStringLiteral("✎  A bit of history")},
    };
    return titles.value(kind);
}

// A vertical stack without margins, for blocks made of several controls.
QWidget* stack(int spacing, QVBoxLayout** layout) {
    // The box has no parent yet and belongs to the caller. It owns the layout, so the pointer
    // handed out is valid only while the box lives.
    auto* box = new QWidget;
    *layout = new QVBoxLayout(box);
    (*layout)->setContentsMargins(0, 0, 0, 0);
    (*layout)->setSpacing(spacing);
    return box;
}

// Notice shown in place of absent content; callers put the id or path they looked for into the
// text, so that the gap can be traced from the page.
QLabel* missing(const QString& text) {
    QLabel* label = TextKit::label(text, QStringLiteral("Mono"));
    label->setObjectName(QStringLiteral("Missing"));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

void add_caption(QVBoxLayout* layout, const QString& caption) {
    // Without a caption no label is added, which also avoids an empty line and its spacing under
    // the block.
    if (caption.isEmpty())
        return;
    RichTextLabel* text =
        TextKit::rich_text(QStringLiteral("[center][i]") + caption + QStringLiteral("[/i][/center]"));
    text->setObjectName(QStringLiteral("Caption"));
    text->set_default_color(Palette::TEXT_DIM);
    layout->addWidget(text);
}

// Builds one row per item, with the bullet and the text as separate labels, so that wrapped lines
// align with the text and not with the bullet.
QWidget* list(const QStringList& items) {
    QVBoxLayout* layout = nullptr;
    QWidget* box = stack(6, &layout);
    box->setObjectName(QStringLiteral("List"));
    for (const QString& item : items) {
        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        QLabel* bullet = TextKit::label(QStringLiteral("•"), QString(), false);
        ThemeBuilder::set_text_style(bullet, 0, Palette::ACCENT_SOFT);
        // Aligned to the top, the bullet stays beside the first line when an item wraps.
        row->addWidget(bullet, 0, Qt::AlignTop);
        row->addWidget(TextKit::rich_text(item), 1);
        layout->addLayout(row);
    }
    return box;
}

// `settings`: the set-up to open the lab with, in the query form of a link ("P1.angle=22.5").
// `chapter_id` names the chapter whose lab opens: the page's own, or the one a block names.
QWidget* lab_button(AppState& state, const QString& label, const QString& chapter_id,
                    const QString& settings) {
    auto* button = new QPushButton(label);
    button->setObjectName(QStringLiteral("LabButton"));
    // A fixed size keeps the button at its natural width; a vertical layout would otherwise
    // stretch it across the column.
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setCursor(Qt::PointingHandCursor);
    // The id and the settings are copied into the handler, while `state` is only referred to and
    // must outlive the button.
    QObject::connect(button, &QPushButton::clicked, button,
                     [&state, chapter_id, settings] { state.go_lab(chapter_id, settings); });
    return button;
}

} // namespace

// The kinds are tested in turn and each match returns at once, so reaching the end means an
// unknown kind. The caller has to check for nullptr before adding the result to a layout.
QWidget* BlockFactory::make(const ScreenContext& context, const QJsonObject& block, const QString& chapter_id,
                            double column_width) {
    // A block without a "type" counts as running text.
    const QString type = text_of(block, "type", QStringLiteral("text"));
    const QString text = text_of(block, "text");
    if (type == QLatin1String("section"))
        return TextKit::label(text.toUpper(), QStringLiteral("Kicker"));
    if (type == QLatin1String("heading"))
        return TextKit::label(text, QStringLiteral("H1"));
    if (type == QLatin1String("subheading"))
        return TextKit::label(text, QStringLiteral("H2"));
    if (type == QLatin1String("text"))
        return TextKit::rich_text(text);
    if (type == QLatin1String("list"))
        return list(texts(block.value(QStringLiteral("items"))));
    if (type == QLatin1String("equation"))
        return equation(context, chapter_id, text_of(block, "id"), column_width, text_of(block, "caption"));
    if (type == QLatin1String("figure"))
        return figure(text_of(block, "src"), text_of(block, "caption"));
    if (type == QLatin1String("carousel")) {
        auto* carousel = new Carousel(context.state);
        // The constructor makes no controls; the carousel stays empty until setup() is called.
        carousel->setup(Carousel::slides_from(block.value(QStringLiteral("slides")).toArray()));
        return carousel;
    }
    if (type == QLatin1String("table")) {
        std::vector<QStringList> rows;
        // Each row is itself an array of cells, converted in the same way as the header.
        for (const QJsonValue& row : block.value(QStringLiteral("rows")).toArray())
            rows.push_back(texts(row));
        return TextKit::table(texts(block.value(QStringLiteral("header"))), rows, column_width);
    }
    if (type == QLatin1String("callout"))
        return callout(text_of(block, "kind", QStringLiteral("note")), text_of(block, "title"), text);
    if (type == QLatin1String("widget")) {
        // Only a JSON number counts: a height written as the string "400" falls back to the
        // default of 360.
        const QJsonValue height = block.value(QStringLiteral("height"));
        return widget(text_of(block, "scene"),
                      block.value(QStringLiteral("params")).toObject().toVariantMap(),
                      height.isDouble() ? height.toDouble() : WIDGET_DEFAULT_HEIGHT);
    }
    // A block may name another chapter's lab in "lab"; without that field the button opens the lab
    // of the page's own chapter. Settings that are not a string become empty.
    if (type == QLatin1String("lab"))
        return lab_button(context.state, text_of(block, "label", QStringLiteral("◆  Enter the lab")),
                          text_of(block, "lab", chapter_id),
                          block.value(QStringLiteral("settings")).toString());
    // A video is shown as a callout whose text is a link that displays its own address. The title
    // is never missing, only possibly empty, because "Video" fills in for an absent one.
    if (type == QLatin1String("video")) {
        const QString url = text_of(block, "url");
        return callout(QStringLiteral("video"), text_of(block, "title", QStringLiteral("Video")),
                       QStringLiteral("[url=%1]%1[/url]").arg(url));
    }
    if (type == QLatin1String("question"))
        return new QuestionBlock(text_of(block, "title", QString::fromUtf8(QuestionBlock::DEFAULT_TITLE)),
                                 text, text_of(block, "answer"));
    // The equation is built here because it needs the page's content and column width; nullptr
    // tells the exercise that it has none.
    if (type == QLatin1String("exercise")) {
        const ExerciseProblem spec = ExerciseProblem::from(block);
        return new ExerciseBlock(
            context.state, spec, chapter_id,
            spec.equation.isEmpty() ? nullptr : equation(context, chapter_id, spec.equation, column_width));
    }
    if (type == QLatin1String("spacer")) {
        const QJsonValue height = block.value(QStringLiteral("height"));
        return TextKit::spacer(height.isDouble() ? height.toDouble() : 20.0);
    }
    Log::warning(chapter_log(), QStringLiteral("BlockFactory: unknown block type %1").arg(type));
    return nullptr;
}

// Looks up the picture first and reads the entry's size and source only if there is one. The
// caption is added in both cases, so it also stands under the notice for a missing equation.
QWidget* BlockFactory::equation(const ScreenContext& context, const QString& chapter_id, const QString& eq_id,
                                double column_width, const QString& caption) {
    QVBoxLayout* layout = nullptr;
    QWidget* box = stack(6, &layout);
    box->setObjectName(QStringLiteral("Equation"));
    ContentDB& content = context.content;
    const ContentImage image = content.equation_texture(chapter_id, eq_id);
    if (image.is_null()) {
        layout->addWidget(missing(QStringLiteral("[equation %1 missing]").arg(eq_id)));
    } else {
        const EquationEntry entry = content.equation(chapter_id, eq_id);
        // Width and height recorded in the entry take precedence over the picture's own pixels,
        // each separately.
        const double w = entry.width.value_or(image.size().width());
        const double h = entry.height.value_or(image.size().height());
        // With a column of 600, a width of 400 is enlarged to 460. A width of 560 would become
        // 644, so it is scaled by 600 / 560 to fill the column exactly. The test for w > 0 keeps
        // the division from a zero width.
        const double scale = w * EQUATION_SCALE > column_width && w > 0 ? column_width / w : EQUATION_SCALE;
        auto* view = new PictureView;
        view->setObjectName(QStringLiteral("EquationImage"));
        view->set_picture(image);
        view->setFixedSize(int(std::lround(w * scale)), int(std::lround(h * scale)));
        // The reader's choice in the settings; off until it is ticked.
        const bool tooltip = !entry.tex.isEmpty() && context.state.settings.show_latex;
        // The setting is read once, while the page is built; a picture already made does not
        // follow a later change.
        if (tooltip)
            view->setToolTip(entry.tex);
        // Tooltips need the pointer, which the picture otherwise lets through to the page.
        view->setAttribute(Qt::WA_TransparentForMouseEvents, !tooltip);
        layout->addWidget(view, 0, Qt::AlignHCenter);
    }
    add_caption(layout, caption);
    return box;
}

// The picture sits in a frame that holds its proportions, with a limit on the height so that a
// tall picture does not take over the page.
QWidget* BlockFactory::figure(const QString& src, const QString& caption) {
    QVBoxLayout* layout = nullptr;
    QWidget* box = stack(8, &layout);
    box->setObjectName(QStringLiteral("Figure"));
    const ContentImage image = ContentImage::load(src);
    if (image.is_null()) {
        layout->addWidget(missing(QStringLiteral("[figure %1 missing]").arg(src)));
    } else {
        auto* frame = new FitWidthBox;
        // The frame takes no mouse events, so they go to the page beneath it.
        frame->setAttribute(Qt::WA_TransparentForMouseEvents);
        // An 800 by 400 picture gives a ratio of 2; the lower bound of 1 prevents a division by a
        // zero height.
        frame->set_ratio(double(image.size().width()) / std::max(1, image.size().height()));
        frame->set_max_height(FIGURE_MAX_HEIGHT);
        auto* view = new PictureView(frame);
        view->set_picture(image);
        layout->addWidget(frame);
    }
    add_caption(layout, caption);
    return box;
}

// With a title, the kind appears as a small line above it: "note" with "Units" shows "ⓘ  NOTE"
// over "Units". Without a title the kind's own line becomes the heading, so it is not shown twice.
QWidget* BlockFactory::callout(const QString& kind, const QString& title, const QString& text) {
    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("Callout"));
    ThemeBuilder::set_variation(panel, QStringLiteral("Callout"));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    const QString icon = icon_title(kind);
    if (!title.isEmpty() && !icon.isEmpty()) {
        QLabel* kicker = TextKit::label(icon.toUpper(), QStringLiteral("Kicker"));
        kicker->setObjectName(QStringLiteral("CalloutKicker"));
        layout->addWidget(kicker);
    }
    // Falls back in order from the title to the kind's line to "Note", so the heading is never
    // empty, even for an unknown kind.
    const QString heading_text = !title.isEmpty() ? title : (!icon.isEmpty() ? icon : QStringLiteral("Note"));
    QLabel* heading = TextKit::label(heading_text, QStringLiteral("H3"));
    heading->setObjectName(QStringLiteral("CalloutHeading"));
    ThemeBuilder::set_text_style(heading, 0,
                                 kind == QLatin1String("paradox") ? Palette::PINK : Palette::ACCENT_SOFT);
    layout->addWidget(heading);
    layout->addWidget(TextKit::rich_text(text));
    return panel;
}

// The height is a minimum, so a widget that needs more room can still make the panel grow. A
// missing widget keeps the same panel, so the space it was given on the page remains.
QWidget* BlockFactory::widget(const QString& scene_path, const QVariantMap& params, double height) {
    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("WidgetFrame"));
    panel->setMinimumHeight(int(std::lround(height)));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget* widget = WidgetRegistry::create(scene_path);
    if (!widget) {
        layout->addWidget(
            missing(QStringLiteral("[widget %1 missing]").arg(WidgetRegistry::full_path(scene_path))));
        return panel;
    }
    // Parameters reach only widgets that implement Configurable; for others they are dropped. This
    // happens before the widget joins the panel, so it is set up by the time it can be shown.
    if (auto* configurable = dynamic_cast<Configurable*>(widget))
        configurable->configure(params);
    // Expanding vertically makes the widget fill the panel's minimum height; its horizontal policy
    // is left as the widget chose it.
    widget->setSizePolicy(widget->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    layout->addWidget(widget);
    return panel;
}
