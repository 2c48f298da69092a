#pragma once
#include <QProxyStyle>

// The application's behaviour that a style sheet cannot give: a slider jumps to where its track
// is pressed, instead of creeping towards it a page at a time, and Enter presses the focused
// button. Everything else is the platform's style, drawn through the theme's sheet.
class ThemeStyle final : public QProxyStyle {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ThemeStyle)
public:
    ThemeStyle();

    // Enter presses a focused button as Space does, in every screen and not only in dialogs.
    void polish(QWidget* widget) override;
    using QProxyStyle::polish;

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returned = nullptr) const override;

    // Makes it the application's style, once; later calls change nothing.
    static void install();
};
