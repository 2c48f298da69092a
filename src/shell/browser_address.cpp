/*
 * Mirrors the application's route into the page's query, and turns moves through the browser's
 * history back into routes. The two directions meet in follow_state: m_shown keeps the route
 * handled last, to tell a new place from a change in place, and m_moving marks a route that comes
 * from the history itself. Where there is no page address, nothing is connected.
 */
#include "shell/browser_address.h"

#include "app/app_state.h"
#include "platform/page_address.h"
#include "shell/startup_options.h"

BrowserAddress::BrowserAddress(AppState& state) : m_state(state), m_shown(state.current_route) {
    if (!PageAddress::available())
        return;
    connect(&state, &AppState::route_changed, this, &BrowserAddress::follow_state);
    // Pages change without a new route: the chapter saves its progress, then moves the route's
    // page, so the address follows once it has done both.
    connect(&state, &AppState::progress_changed, this, &BrowserAddress::follow_state, Qt::QueuedConnection);
    connect(&PageAddress::instance(), &PageAddress::moved, this, &BrowserAddress::follow_history);
    // m_shown already equals the current route, so this first write replaces the entry the page
    // was opened with and adds none.
    follow_state();
}

QString BrowserAddress::link_of(const Route& route) {
    if (route.screen == QStringLiteral("chapter"))
        return QStringLiteral("chapter:%1:%2").arg(route.id).arg(route.page.value_or(0));
    if (route.screen == QStringLiteral("lab"))
        return QStringLiteral("lab:") + route.id +
               (route.settings.isEmpty() ? QString() : u'?' + route.settings);
    return QStringLiteral("hub");
}

// Page 1 to page 2 of one chapter is a new place; no page to page 0 is not.
bool BrowserAddress::is_new_place(const Route& from, const Route& to) {
    if (from.screen != to.screen || from.id != to.id)
        return true;
    // A chapter opened without a page learns it when the page is shown.
    return from.page && to.page && *from.page != *to.page;
}

void BrowserAddress::follow_state() {
    const Route& route = m_state.current_route;
    PageAddress& address = PageAddress::instance();
    const QString query = PageAddress::query_for(link_of(route));
    const bool new_place = is_new_place(m_shown, route);
    // Kept up to date even when the address already matches, as after Back, so that the next
    // comparison starts from the right place.
    m_shown = route;
    if (query == address.query())
        return;
    // Pushing while following the history would discard the entries that Forward leads to.
    if (new_place && !m_moving)
        address.push(query);
    else
        address.replace(query);
}

void BrowserAddress::follow_history() {
    const StartupOptions options =
        StartupOptions::parse(StartupOptions::arguments_from_query(PageAddress::instance().query()));
    const Route route = options.route.value_or(Route::hub());
    m_moving = true;
    if (route != m_state.current_route)
        m_state.go(route);
    m_moving = false;
}
