#pragma once
#include "ui/theme/theme_builder.h"

#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <vector>

// A themed window standing in for the main screen: it holds one screen, keeps the keyboard
// focus as the main screen does, and notes the keys that reach it.
class ReaderHost final : public QWidget {
public:
    explicit ReaderHost(QSize size = QSize(1600, 900)) {
        ThemeBuilder::install(this);
        setFocusPolicy(Qt::StrongFocus);
        resize(size);
        show();
    }

    template <class S>
    S* hold(S* screen) {
        screen->setParent(this);
        screen->setGeometry(rect());
        screen->show();
        setFocus();
        return screen;
    }

    // A key pressed while the host has the focus, as on the running application.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(this, Qt::Key(key), modifiers);
    }

    std::vector<int> reached;

protected:
    void keyPressEvent(QKeyEvent* event) override { reached.push_back(event->key()); }
};
