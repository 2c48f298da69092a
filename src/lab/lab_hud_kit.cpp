/*
 * Builds the labels, buttons, box layouts and scroll areas of the HUD with their shared settings,
 * and takes widgets away again. Labels, buttons and scroll areas come back without a parent, so
 * the caller owns them until it adds them to a layout or parent. Boxes are installed on the owner
 * passed in.
 */
#include "lab/lab_hud_kit.h"

#include "ui/theme/theme_builder.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <algorithm>

namespace HudKit {

QLabel* label(const QString& text, const QString& variation, int size, const QColor& color) {
    auto* l = new QLabel(text);
    // Without this Qt guesses the format, and text that looks like markup would be rendered
    // instead of shown as typed.
    l->setTextFormat(Qt::PlainText);
    ThemeBuilder::set_variation(l, variation);
    if (size > 0 || color.isValid())
        ThemeBuilder::set_text_style(l, size, color);
    return l;
}

QPushButton* button(const QString& text, const QString& tooltip) {
    auto* b = new QPushButton(text);
    ThemeBuilder::set_variation(b, QStringLiteral("GhostButton"));
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    if (!tooltip.isEmpty())
        b->setToolTip(tooltip);
    // A glyph alone ("↺") says nothing to a screen reader: it is named by what it does.
    if (!std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); }))
        b->setAccessibleName(tooltip);
    return b;
}

namespace {

QBoxLayout* box(QWidget* owner, QBoxLayout::Direction direction, int spacing) {
    // The constructor installs the layout on `owner`, which must not have one already.
    auto* layout = new QBoxLayout(direction, owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

QBoxLayout* vbox(QWidget* owner, int spacing) { return box(owner, QBoxLayout::TopToBottom, spacing); }

QBoxLayout* hbox(QWidget* owner, int spacing) { return box(owner, QBoxLayout::LeftToRight, spacing); }

QScrollArea* scroll(QWidget* content, bool vertical) {
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, so wrapped labels reflow when the area is resized.
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    area->setWidget(content);
    return area;
}

void discard(QWidget* widget) {
    if (!widget)
        return;
    if (QWidget* parent = widget->parentWidget(); parent && parent->layout())
        parent->layout()->removeWidget(widget);
    widget->hide();
    // Once detached, the widget is no longer found among the old parent's children, for example by
    // object name, while it waits for deletion.
    widget->setParent(nullptr);
    widget->deleteLater();
}

} // namespace HudKit
