/*
 * Renders results as a scrolled column of widgets and measures the height that column needs.
 * show() empties the list, then walks the values by index and slips the controls in between;
 * everything goes through add_control(), which keeps m_items and the layout in the same order. A
 * spacer stays last in the layout and takes the free height until an item with a stretch is added;
 * clear() gives it that role back. Since clear() also discards the controls handed in, show()
 * needs new ones each time.
 */
#include "lab/lab_hud_results.h"

#include "lab/lab_hud_kit.h"
#include "ui/theme/palette.h"

#include <QBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <algorithm>

LabHudResults::LabHudResults(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Results"));
    QBoxLayout* layout = HudKit::vbox(this, 0);
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("ResultsBox"));
    m_box_layout = HudKit::vbox(box, ITEM_SPACING);
    m_tail = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding);
    m_box_layout->addItem(m_tail);
    m_scroll = HudKit::scroll(box, true);
    m_scroll->setObjectName(QStringLiteral("ResultsScroll"));
    layout->addWidget(m_scroll);
}

void LabHudResults::show(const LabResults& results, const QList<Control>& controls) {
    clear();
    qsizetype next = 0;
    // `next` only moves forward, so the controls must come sorted by `before`. In the order 0, 2,
    // 1 the last one would wait behind the 2 and appear before value 2 instead of value 1.
    const auto controls_before = [&](qsizetype index) {
        for (; next < controls.size() && controls[next].before <= index; ++next)
            add_control(controls[next].control, controls[next].stretch);
    };
    for (qsizetype i = 0; i < results.values().size(); ++i) {
        controls_before(i);
        add_value(results.values()[i]);
    }
    // A `before` equal to the number of values puts a control after the last value; a control with
    // a larger one is not added.
    controls_before(results.values().size());
}

void LabHudResults::clear() {
    for (QWidget* item : m_items)
        HudKit::discard(item);
    m_items.clear();
    m_tail->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding);
    // changeSize() does not notify the layout, which would go on using its cached sizes.
    m_box_layout->invalidate();
    m_scroll->verticalScrollBar()->setValue(0);
}

QWidget* LabHudResults::add_pair(const QString& key, const QString& value, const QColor& color,
                                 LabResults::Look look) {
    // A fit's line is small, so that it fits the panel's width once and leaves the plot its height.
    constexpr int SMALL = 12;
    const bool row_look = look == LabResults::Look::Row;
    const int size = row_look ? 0 : SMALL;
    auto* row = new QWidget;
    if (row_look)
        row->setObjectName(QStringLiteral("ResultRow"));
    QBoxLayout* line = HudKit::hbox(row, 8);
    QLabel* k = HudKit::label(key, QStringLiteral("Muted"), size);
    k->setObjectName(QStringLiteral("Key"));
    k->setWordWrap(row_look);
    QLabel* v = HudKit::label(value, QStringLiteral("Mono"), size, color);
    v->setObjectName(QStringLiteral("Value"));
    v->setWordWrap(true);
    v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A row gives its value twice the key's width; a line gives the key what its text needs.
    line->addWidget(k, row_look ? 1 : 0);
    line->addWidget(v, row_look ? 2 : 1);
    add_control(row);
    return row;
}

void LabHudResults::add_value(const LabResults::Value& value) {
    if (value.look != LabResults::Look::Row && value.look != LabResults::Look::Line)
        return;
    QWidget* item = add_pair(value.label, value.text, color(value.tone), value.look);
    // The value's own name replaces "ResultRow", so a lookup by that name no longer finds this
    // row.
    if (!value.name.isEmpty())
        item->setObjectName(value.name);
    if (!value.tip.isEmpty())
        item->setToolTip(value.tip);
}

QColor LabHudResults::color(LabResults::Tone tone) {
    switch (tone) {
    case LabResults::Tone::Accent:
        return Palette::ACCENT_SOFT;
    case LabResults::Tone::Pink:
        return Palette::PINK;
    case LabResults::Tone::Warning:
        return Palette::WARNING;
    case LabResults::Tone::Success:
        return Palette::SUCCESS;
    case LabResults::Tone::Dim:
        return Palette::TEXT_DIM;
    case LabResults::Tone::Plain:
        // An invalid colour makes HudKit::label() keep the colour of the theme variation.
        return {};
    case LabResults::Tone::Text:
        break;
    }
    // Text ends here, and so would a number outside the enum.
    return Palette::TEXT;
}

int LabHudResults::wanted_height(int width) const {
    int height = 0;
    for (const QWidget* item : m_items) {
        // Not yet shown counts; hidden on purpose does not.
        if (item->isHidden() && item->testAttribute(Qt::WA_WState_ExplicitShowHide))
            continue;
        // Wrapped text grows taller as the width shrinks, which sizeHint() does not take into
        // account.
        const int hint = item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
        height += std::max({hint, item->minimumSizeHint().height(), item->minimumHeight()}) + ITEM_SPACING;
    }
    // Each item added one gap, and the last has none below it: heights 20, 20 and 100 give 26 + 26
    // + 106 - 6 = 152. An empty list would give -6, hence the floor of 0.
    return std::max(0, height - ITEM_SPACING);
}

void LabHudResults::add_control(QWidget* control, int stretch) {
    // The items fill indexes 0 to size - 1 and the spacer follows them, so this index lands just
    // above the spacer. It must be read before the append below.
    m_box_layout->insertWidget(int(m_items.size()), control, stretch);
    m_items.append(control);
    if (stretch > 0) {
        // A fixed spacer of height 0 leaves all the free height to the stretched items.
        m_tail->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
        m_box_layout->invalidate();
    }
}
