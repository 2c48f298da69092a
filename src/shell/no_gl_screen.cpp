/*
 * Builds a fixed page with a title, a wrapped explanation and one button that sends the run to the
 * given chapter. The title and the explanation each ask PlatformInfo whether this is a browser, so
 * their wordings have to be changed together. The constructor does all the building, and the
 * button's click is the one event handled afterwards.
 */
#include "shell/no_gl_screen.h"

#include "app/app_state.h"
#include "platform/platform_info.h"
#include "ui/theme/theme_builder.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

NoGlScreen::NoGlScreen(AppState& state, const QString& chapter_id, QWidget* parent) : Screen(parent) {
    setObjectName(QStringLiteral("NoGlScreen"));
    auto* panel = new QFrame(this);
    ThemeBuilder::set_variation(panel, QStringLiteral("Panel"));
    panel->setMaximumWidth(560);

    auto* title = new QLabel(
        PlatformInfo::in_browser() ? tr("This lab needs WebGL 2") : tr("No 3D lab on this computer"), panel);
    ThemeBuilder::set_variation(title, QStringLiteral("H2"));
    auto* text = new QLabel(message(), panel);
    text->setObjectName(QStringLiteral("NoGlMessage"));
    text->setWordWrap(true);
    auto* back = new QPushButton(tr("Back to the chapter"), panel);
    back->setAccessibleName(tr("Back to the chapter"));
    // The state is held by reference and must outlive this screen; the chapter id is copied,
    // because the caller's string may be gone when the click comes.
    connect(back, &QPushButton::clicked, this, [&state, chapter_id] { state.go_chapter(chapter_id); });

    auto* inner = new QVBoxLayout(panel);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(16);
    inner->addWidget(title);
    inner->addWidget(text);
    inner->addWidget(back, 0, Qt::AlignLeft);

    // The panel takes the width the row gives it, so that the wrapped text gets its full height.
    auto* row = new QHBoxLayout;
    // Shares of 1 : 4 : 1 give the panel about 400 of 600 pixels; from about 840 on it stays at
    // its maximum of 560 and the sides take the rest.
    row->addStretch(1);
    row->addWidget(panel, 4);
    row->addStretch(1);
    auto* outer = new QVBoxLayout(this);
    outer->addStretch();
    outer->addLayout(row);
    outer->addStretch();
}

QString NoGlScreen::message() {
    if (PlatformInfo::in_browser())
        return tr("The labs draw their tables in 3D with WebGL 2, which this browser does not offer (or has "
                  "turned off). The chapters, their figures and widgets work without it.");
    return tr("The 3D lab needs OpenGL 3.3 or OpenGL ES 3.0; this computer offers none. "
              "The chapter's pages work without it.");
}
