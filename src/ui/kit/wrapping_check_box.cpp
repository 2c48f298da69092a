#include "ui/kit/wrapping_check_box.h"

#include "ui/theme/palette.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

namespace {
constexpr int TEXT_FLAGS = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
constexpr int MIN_TEXT_CHARS = 10; // the narrowest the text column gets, in average characters
} // namespace

WrappingCheckBox::WrappingCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QRect WrappingCheckBox::text_rect(int width) const {
    QStyleOptionButton option;
    initStyleOption(&option);
    option.rect = QRect(0, 0, width, std::max(height(), QCheckBox::sizeHint().height()));
    return style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
}

int WrappingCheckBox::text_height(int width) const {
    const int room = std::max(1, text_rect(width).width());
    return fontMetrics().boundingRect(QRect(0, 0, room, 100000), TEXT_FLAGS, text()).height();
}

int WrappingCheckBox::heightForWidth(int width) const {
    // One line of text as tall as the box's own hint; every further line adds its height.
    const int single = QCheckBox::sizeHint().height();
    return std::max(single, single - fontMetrics().height() + text_height(width));
}

QSize WrappingCheckBox::minimumSizeHint() const {
    const QSize whole = QCheckBox::sizeHint();
    const int line = fontMetrics().horizontalAdvance(text());
    const int narrow = fontMetrics().averageCharWidth() * MIN_TEXT_CHARS;
    return QSize(whole.width() - std::max(0, line - narrow), whole.height());
}

bool WrappingCheckBox::hitButton(const QPoint& pos) const { return rect().contains(pos); }

void WrappingCheckBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString shown = option.text;
    // The style draws the box, its fill and the indicator; the text follows, wrapped, in the
    // colours of the theme's check box: white on the hover and pressed fills.
    option.text.clear();
    painter.drawControl(QStyle::CE_CheckBox, option);
    QColor color = option.palette.color(QPalette::Active, foregroundRole());
    if (!isEnabled())
        color = Palette::TEXT_MUTED;
    else if (underMouse() || isDown())
        color = Qt::white;
    painter.setPen(color);
    painter.drawText(style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this), TEXT_FLAGS, shown);
}
