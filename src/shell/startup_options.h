#pragma once
#include "app/route.h"

#include <QStringList>
#include <optional>

// What the command line (or, in a browser, the page's query string) asks of this run.
struct StartupOptions {
    QString shot_path;       // empty: no screenshot
    bool shot_given = false; // "--shot=" was given, also with an empty path (a mistake to report)
    bool perf = false;
    bool touch = false;
    std::optional<Route> route; // set by "--go="; the hub otherwise

    // Arguments are read in order; a later option overrides an earlier one of its kind and
    // anything unknown is ignored.
    static StartupOptions parse(const QStringList& arguments);

    // "hub", "chapter:<id>[:<page>]", "lab:<id>"; nothing for anything else, including a
    // chapter or lab route without a chapter id.
    static std::optional<Route> route_from_text(const QString& text);

    // The browser's stand-in for the command line: "go" and "perf" are the only keys heard.
    static QStringList arguments_from_query(const QString& query);
};
