#pragma once
#include "app/route.h"

#include <QObject>

class AppState;

// In a browser, keeps the page's address on the place being read, so that a reload reopens it
// and the address can be passed on, and follows the browser's Back and Forward through those
// places. A new place (another screen, chapter, lab or page) is a new history entry; a change
// at the same place (a lab's set-up) replaces the current one. Nothing happens on the desktop.
class BrowserAddress final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BrowserAddress)

public:
    explicit BrowserAddress(AppState& state);

    // The course's own link to a route: "hub", "chapter:exp1:2", "lab:exp6?P2.enabled=1".
    static QString link_of(const Route& route);
    // Whether moving from `from` to `to` is going somewhere else rather than a change in place.
    static bool is_new_place(const Route& from, const Route& to);

private:
    void follow_state();
    void follow_history();

    AppState& m_state;
    Route m_shown;
    bool m_moving = false; // the state is following the browser's history
};
