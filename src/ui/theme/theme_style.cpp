/*
 * Changes the platform's style in two places and passes the rest to QProxyStyle; install() puts it
 * in place and does nothing until a QApplication exists.
 */
#include "ui/theme/theme_style.h"

#include <QApplication>
#include <QPushButton>

ThemeStyle::ThemeStyle() = default;

void ThemeStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    if (auto* button = qobject_cast<QPushButton*>(widget))
        button->setAutoDefault(true);
}

int ThemeStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* returned) const {
    if (hint == SH_Slider_AbsoluteSetButtons)
        return Qt::LeftButton;
    return QProxyStyle::styleHint(hint, option, widget, returned);
}

void ThemeStyle::install() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) ||
        qobject_cast<ThemeStyle*>(QApplication::style()))
        return;
    // QApplication takes ownership of the style, so nothing here deletes it.
    QApplication::setStyle(new ThemeStyle);
}
