#pragma once
#include "app/route.h"

#include <QStringList>
#include <optional>

// What the command line (or, in a browser, the page's query string) asks of this run.
struct StartupOptions {
    QString shot_path;         // empty: no screenshot
    bool shot_given = false;   // "--shot=" was given, also with an empty path (a mistake to report)
    QString export_path;       // empty: no export
    bool export_given = false; // "--export=" was given, also with an empty path
    bool perf = false;
    bool touch = false;
    bool help = false;          // print help_text() and stop
    bool version = false;       // print version_text() and stop
    std::optional<Route> route; // set by "--go=", a link or a set-up file; the hub otherwise
    QStringList problems;       // warnings for the log: a set-up file that could not be opened

    // A later option overrides an earlier one of its kind; a set-up file or link given as an
    // argument wins over "--go=". Anything unknown is ignored.
    static StartupOptions parse(const QStringList& arguments);

    // The options understood, as "--help" prints them.
    static QString help_text();
    // "orlamund 0.1.0"
    static QString version_text();

    // "hub", "chapter:<id>[:<page>]", "lab:<id>[?<set-up>]"; nothing for anything else,
    // including a chapter or lab route without a chapter id. The set-up after the "?" of a lab
    // route ("P1.angle=22.5&data=2") is kept as it is: the lab reads it when it opens.
    static std::optional<Route> route_from_text(const QString& text);

    // The browser's stand-in for the command line: "go" and "perf" are the keys heard. A "go"
    // to a lab also takes the keys of a set-up ("P1.angle", "data", "camera") that follow it
    // in the page's query, so that "?go=lab:exp3&P1.angle=22.5" opens the lab set up.
    static QStringList arguments_from_query(const QString& query);
};
