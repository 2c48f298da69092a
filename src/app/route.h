#pragma once
#include <QString>
#include <optional>

// Where the reader is: which screen, for which chapter, at which page.
struct Route {
    QString screen = QStringLiteral("hub"); // "hub", "chapter" or "lab"
    QString id;                             // chapter id for "chapter" and "lab"
    std::optional<int> page;                // 0-based page for "chapter"
    // "lab": the set-up to open the lab with, as the query of a link ("P1.angle=22.5&data=2");
    // empty: the lab as it starts.
    QString settings;

    bool operator==(const Route&) const = default;

    static Route hub() { return {}; }
    static Route chapter(const QString& id, int page) { return {QStringLiteral("chapter"), id, page}; }
    static Route lab(const QString& id, const QString& settings = {}) {
        return {QStringLiteral("lab"), id, std::nullopt, settings};
    }

    // "screen=chapter,id=exp1,page=3": the form used in the PERF line.
    QString to_text() const;
};
