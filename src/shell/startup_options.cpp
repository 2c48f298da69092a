#include "shell/startup_options.h"

#include <QUrl>

StartupOptions StartupOptions::parse(const QStringList& arguments) {
    StartupOptions options;
    for (const QString& argument : arguments) {
        if (argument.startsWith(QStringLiteral("--shot="))) {
            options.shot_path = argument.mid(7);
            options.shot_given = true;
        } else if (argument.startsWith(QStringLiteral("--export="))) {
            options.export_path = argument.mid(9);
            options.export_given = true;
        } else if (argument == QStringLiteral("--perf"))
            options.perf = true;
        else if (argument == QStringLiteral("--touch"))
            options.touch = true;
        else if (argument.startsWith(QStringLiteral("--go="))) {
            if (std::optional<Route> route = route_from_text(argument.mid(5)))
                options.route = route;
        }
    }
    return options;
}

std::optional<Route> StartupOptions::route_from_text(const QString& text) {
    // Only a lab route carries a set-up; other routes read as they always have.
    const qsizetype query = text.indexOf(u'?');
    if (query >= 0 && text.startsWith(QStringLiteral("lab:"))) {
        std::optional<Route> route = route_from_text(text.left(query));
        if (route)
            route->settings = text.mid(query + 1);
        return route;
    }
    const QStringList parts = text.split(u':');
    const QString& kind = parts.first();
    if (kind == QStringLiteral("hub"))
        return Route::hub();
    if (kind != QStringLiteral("chapter") && kind != QStringLiteral("lab"))
        return std::nullopt;
    if (parts.size() < 2 || parts[1].isEmpty())
        return std::nullopt;
    if (kind == QStringLiteral("lab"))
        return Route::lab(parts[1]);
    // A page that is not a whole number reads as 0, like a missing one.
    const int page = parts.size() > 2 ? parts[2].trimmed().toInt() : 0;
    return Route::chapter(parts[1], page);
}

QStringList StartupOptions::arguments_from_query(const QString& query) {
    QString rest = query;
    if (rest.startsWith(u'?'))
        rest.remove(0, 1);
    const auto decoded = [](QString value) {
        value.replace(u'+', QStringLiteral("%20"));
        return QUrl::fromPercentEncoding(value.toUtf8());
    };
    QStringList arguments;
    QStringList setup; // set-up keys of a lab route, in the page's order
    qsizetype go_at = -1;
    for (const QString& piece : rest.split(u'&', Qt::SkipEmptyParts)) {
        const qsizetype eq = piece.indexOf(u'=');
        const QString key = eq < 0 ? piece : piece.left(eq);
        if (key == QStringLiteral("go") && eq >= 0) {
            go_at = arguments.size();
            arguments << QStringLiteral("--go=") + decoded(piece.mid(eq + 1));
            setup.clear();
        } else if (key == QStringLiteral("perf")) {
            arguments << QStringLiteral("--perf");
        } else if (go_at >= 0 &&
                   (key.contains(u'.') || key == QStringLiteral("data") || key == QStringLiteral("camera"))) {
            setup << piece; // the lab decodes its set-up itself
        }
    }
    if (go_at >= 0 && !setup.isEmpty() && arguments[go_at].startsWith(QStringLiteral("--go=lab:"))) {
        QString& go = arguments[go_at];
        go += (go.contains(u'?') ? u'&' : u'?') + setup.join(u'&');
    }
    return arguments;
}
