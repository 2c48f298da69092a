#pragma once
#include <QObject>
#include <QString>

// The address bar of the page the browser edition runs in, and its history. The course's
// own links read "lab:exp1?P2.enabled=1"; the page's address carries the same place as
// "?go=lab:exp1&P2.enabled=1", which the page reads back when it starts. On the desktop there
// is no page: nothing is shown and nothing is changed.
class PageAddress final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PageAddress)

public:
    static PageAddress& instance();

    // True inside a browser page.
    static bool available();

    // "lab:exp1?P2.enabled=1" -> "?go=lab:exp1&P2.enabled=1", "hub" -> "" (the page itself).
    static QString query_for(const QString& link);
    // The address another reader can open: the page's own address with the link's query in the
    // browser, the link as it is on the desktop.
    static QString shareable(const QString& link);

    // The query of the address shown now ("?go=..."); empty on the desktop.
    QString query() const;
    // A new entry in the browser's history, or a change of the current one.
    void push(const QString& query);
    void replace(const QString& query);

    // Called when the reader moved through the browser's history (Back, Forward).
    void history_moved();

Q_SIGNALS:
    // The address now shown came from the browser's history; query() is its query.
    void moved();

private:
    PageAddress() = default;
};
