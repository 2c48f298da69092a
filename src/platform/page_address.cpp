/*
 * Turns course links into page queries and, in WebAssembly builds, reads and changes the browser's
 * address through its location and history objects. push() and replace() share change_history().
 * Moves through the history arrive at orlamund_history_moved(), which makes the single instance
 * emit moved(); a listener then gets the new address from query(). In other builds push() and
 * replace() do nothing and query() is empty.
 */
#include "platform/page_address.h"

#ifdef Q_OS_WASM
#include <emscripten.h>
#include <emscripten/val.h>

// Called by the page's start-up script (web/orlamund_pre.js) on the browser's popstate.
extern "C" EMSCRIPTEN_KEEPALIVE void orlamund_history_moved() { PageAddress::instance().history_moved(); }

namespace {

emscripten::val location() { return emscripten::val::global("location"); }

void change_history(const char* method, const QString& query) {
    // A bare query ("") would keep the old one: the page's own path drops it.
    const QString address =
        query.isEmpty() ? QString::fromStdString(location()["pathname"].as<std::string>()) : query;
    // Neither pushState nor replaceState fires popstate, so a change made here does not come back
    // as moved().
    emscripten::val::global("history").call<void>(method, emscripten::val::null(), std::string(),
                                                  address.toStdString());
}

} // namespace
#endif

PageAddress& PageAddress::instance() {
    static PageAddress address;
    return address;
}

bool PageAddress::available() {
#ifdef Q_OS_WASM
    return true;
#else
    return false;
#endif
}

QString PageAddress::query_for(const QString& link) {
    if (link.isEmpty() || link == QStringLiteral("hub"))
        return {};
    QString query = QStringLiteral("?go=") + link;
    // The search starts behind the leading "?": "lab:exp1?P2.enabled=1" first becomes
    // "?go=lab:exp1?P2.enabled=1", then its second "?" turns into "&".
    const qsizetype setup = query.indexOf(u'?', 1);
    if (setup >= 0)
        query[setup] = u'&';
    return query;
}

QString PageAddress::shareable(const QString& link) {
#ifdef Q_OS_WASM
    const emscripten::val here = location();
    return QString::fromStdString(here["origin"].as<std::string>() + here["pathname"].as<std::string>()) +
           query_for(link);
#else
    return link;
#endif
}

QString PageAddress::query() const {
#ifdef Q_OS_WASM
    return QString::fromStdString(location()["search"].as<std::string>());
#else
    return {};
#endif
}

void PageAddress::push(const QString& query) {
#ifdef Q_OS_WASM
    change_history("pushState", query);
#else
    Q_UNUSED(query);
#endif
}

void PageAddress::replace(const QString& query) {
#ifdef Q_OS_WASM
    change_history("replaceState", query);
#else
    Q_UNUSED(query);
#endif
}

void PageAddress::history_moved() { Q_EMIT moved(); }
