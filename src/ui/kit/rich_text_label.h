#pragma once
#include <QColor>
#include <QLabel>

// Course text with inline markup: wraps, grows to fit its text and never scrolls. Presses
// and wheel turns that the text does not use go on to what lies behind it, so the page scrolls
// over it. Selectable with the mouse except in touch mode; links open through RichText.
class RichTextLabel final : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RichTextLabel)
public:
    // `markup` is course markup as shown, that is after ketify.
    explicit RichTextLabel(const QString& markup = QString(), QWidget* parent = nullptr);

    void set_markup(const QString& markup);
    QString markup() const { return m_markup; }

    // The colour of text that the markup does not colour itself.
    void set_default_color(const QColor& color);

private:
    void refresh();

    QString m_markup;
    QColor m_color;
};
