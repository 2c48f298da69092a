/*
 * Shows a single line of text taken from one of two sources: a standing text with its button, or a
 * notice that covers both until a single-shot timer clears it. Each change is stored in the string
 * members first, and refresh() then derives the label, its colour and the button from them and
 * emits changed(). The chip does not show or size itself here; wanted() and natural_width() give
 * its owner what it needs for that.
 */
#include "lab/lab_hud_chip.h"

#include "lab/lab_hud_kit.h"
#include "platform/echo.h"
#include "ui/theme/palette.h"
#include "ui/theme/theme_builder.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

LabHudChip::LabHudChip(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("HudChip"));
    ThemeBuilder::set_variation(this, QStringLiteral("Hud"));
    // One line high: the panels' padding would leave no room for the text.
    setStyleSheet(QStringLiteral("QFrame#HudChip { padding: 1px 2px; }"));
    QBoxLayout* row = HudKit::hbox(this, 10);
    row->setContentsMargins(10, 0, 1, 0);
    m_text = HudKit::label({}, QStringLiteral("Muted"), 0, Palette::TEXT);
    m_text->setObjectName(QStringLiteral("ChipText"));
    m_text->setWordWrap(true);
    row->addWidget(m_text, 1);
    m_button = HudKit::button({});
    m_button->setObjectName(QStringLiteral("ChipButton"));
    m_button->setStyleSheet(QStringLiteral("padding: 3px 10px;"));
    connect(m_button, &QPushButton::clicked, this, &LabHudChip::button_pressed);
    row->addWidget(m_button);
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_notice.clear();
        refresh();
    });
    refresh();
}

void LabHudChip::set_standing(const QString& text, const QString& button_text) {
    // Setting the same texts again emits no changed(), so callers may repeat the call freely.
    if (text == m_standing && button_text == m_button_text)
        return;
    m_standing = text;
    m_button_text = button_text;
    refresh();
}

void LabHudChip::notify(const QString& text) {
    m_notice = Echo::escaped(text); // notices repeat links and paths from outside
    // Starting a running timer restarts it: a second notice 3 s after the first replaces it and
    // stays its own full 4 s.
    m_timer->start(NOTICE_MS);
    refresh();
}

int LabHudChip::natural_width() const {
    const QMargins inner = contentsMargins() + layout()->contentsMargins();
    int width = inner.left() + inner.right() + m_text->fontMetrics().horizontalAdvance(m_text->text()) + 2;
    // isHidden() rather than !isVisible(): the latter also holds while the chip itself is hidden,
    // and the button would then be left out of the width.
    if (!m_button->isHidden())
        width += layout()->spacing() + m_button->sizeHint().width();
    return width;
}

bool LabHudChip::wanted() const { return !m_notice.isEmpty() || !m_standing.isEmpty(); }

void LabHudChip::refresh() {
    const bool notice = !m_notice.isEmpty();
    m_text->setText(notice ? m_notice : m_standing);
    ThemeBuilder::set_text_style(m_text, 0, notice ? Palette::WARNING : Palette::TEXT);
    m_button->setText(m_button_text);
    // The button belongs to the standing text, so it goes while a notice covers that text and
    // returns with it.
    m_button->setVisible(!notice && !m_button_text.isEmpty());
    Q_EMIT changed();
}
