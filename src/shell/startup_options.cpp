/*
 * Turns start-up requests into a StartupOptions value. A browser's query string is first rewritten
 * as command-line arguments, so both platforms can go through the same parse(). Routes from
 * "--go=", from lab links and from set-up files all end in route_from_text(), which is the one
 * place that knows the route syntax. Text that is no route gives an empty optional and leaves an
 * earlier route in place.
 */
#include "shell/startup_options.h"

#include "lab_model/lab_setup.h"
#include "platform/file_read.h"
#include "platform/version.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QUrl>

namespace {

// The options in the order "--help" lists them.
struct Parser {
    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QCoreApplication::translate("StartupOptions", "Show this help and quit.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QCoreApplication::translate("StartupOptions", "Show the version and quit.")};
    QCommandLineOption go{
        QStringLiteral("go"),
        QCoreApplication::translate("StartupOptions",
                                    "Start on a route: hub, chapter:<id>[:<page>], lab:<id>[?<set-up>]."),
        QStringLiteral("route")};
    QCommandLineOption touch{
        QStringLiteral("touch"),
        QCoreApplication::translate("StartupOptions",
                                    "Touch mode: a larger interface, low 3D quality by default.")};
    QCommandLineOption shot{
        QStringLiteral("shot"),
        QCoreApplication::translate("StartupOptions",
                                    "After start-up, save a screenshot of the window and quit."),
        QStringLiteral("file.png")};
    QCommandLineOption perf{
        QStringLiteral("perf"),
        QCoreApplication::translate("StartupOptions",
                                    "After start-up, print one PERF line of frame statistics and quit.")};
    QCommandLineOption export_csv{
        QStringLiteral("export"),
        QCoreApplication::translate(
            "StartupOptions", "Write the start lab's data export to the file and quit (needs a lab route)."),
        QStringLiteral("file.csv")};

    // Registers the options with the parser. They stay members because parse() asks for their
    // values through these same objects.
    Parser() {
        // "-perf" reads as "--perf", never as the letters p, e, r, f.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.setApplicationDescription(QCoreApplication::translate(
            "StartupOptions", "Orlamund, an interactive course in quantum optics with 3D virtual labs."));
        // A new option has to be added to this list as well; one left out counts as unknown when
        // the arguments are parsed.
        parser.addOptions({help, version, go, touch, shot, perf, export_csv});
        parser.addPositionalArgument(
            QStringLiteral("set-up"),
            QCoreApplication::translate("StartupOptions",
                                        "A lab set-up file (*%1) or link (lab:<id>?<set-up>) to open.")
                .arg(QLatin1String(LabSetup::SUFFIX)),
            QStringLiteral("[set-up]"));
    }
};

// A file given as a local path or as a file: address (file managers pass either).
QString local_file(const QString& argument) {
    const QUrl url(argument);
    return url.isLocalFile() ? url.toLocalFile() : argument;
}

// Goes from file to set-up to link to route, so that a file opens a lab in the same way as a typed
// link. A file that cannot be read or understood adds one line to `problems` and gives no route.
std::optional<Route> route_of_file(const QString& file, QStringList& problems) {
    const FileRead::Result read = FileRead::read(file, LabSetup::MAX_FILE_BYTES);
    // A failed read leaves an empty set-up, so the one test below covers both kinds of failure.
    const LabSetup::Read setup = read.ok() ? LabSetup::from_json(read.bytes) : LabSetup::Read{};
    if (setup.setup)
        return StartupOptions::route_from_text(setup.setup->link());
    // The read's own error is reported if reading failed, otherwise the one from the JSON step.
    problems << QStringLiteral("Cannot open the set-up file %1: %2")
                    .arg(file, read.ok() ? setup.error : read.error);
    return std::nullopt;
}

} // namespace

// `arguments` comes without the program name; the parser skips the first entry of its list, so a
// name is put in front to keep the first real argument from being lost.
StartupOptions StartupOptions::parse(const QStringList& arguments) {
    Parser p;
    // Unknown options are not an error here: the parse goes on past them.
    p.parser.parse(QStringList{QStringLiteral("orlamund")} + arguments);
    StartupOptions options;
    options.help = p.parser.isSet(p.help);
    options.version = p.parser.isSet(p.version);
    options.perf = p.parser.isSet(p.perf);
    options.touch = p.parser.isSet(p.touch);
    // An option whose value is missing altogether ("--export" last) counts as not given.
    options.shot_given = !p.parser.values(p.shot).isEmpty();
    // For a repeated option value() gives the last one.
    options.shot_path = p.parser.value(p.shot);
    options.export_given = !p.parser.values(p.export_csv).isEmpty();
    options.export_path = p.parser.value(p.export_csv);
    // The last "--go" that reads as a route wins: "--go=hub --go=nowhere" still starts on the hub.
    for (const QString& text : p.parser.values(p.go)) {
        if (std::optional<Route> route = route_from_text(text))
            options.route = route;
    }
    // These come after the "--go" loop, which is what lets them override it. The suffix is tested
    // on the local path, the "lab:" prefix on the argument as given; anything else is passed over.
    for (const QString& argument : p.parser.positionalArguments()) {
        const QString file = local_file(argument);
        std::optional<Route> route;
        if (file.endsWith(QLatin1String(LabSetup::SUFFIX), Qt::CaseInsensitive))
            route = route_of_file(file, options.problems);
        else if (argument.startsWith(QStringLiteral("lab:")))
            route = route_from_text(argument);
        if (route)
            options.route = route;
    }
    return options;
}

// Replaces the first line of the parser's help and keeps the rest, so the option list always
// follows the options registered above.
QString StartupOptions::help_text() {
    // The usage line names the program, not the path it was started by.
    QString text = Parser().parser.helpText();
    const qsizetype line_end = text.indexOf(u'\n');
    return QCoreApplication::translate("StartupOptions", "Usage: orlamund [options] [set-up]") +
           text.mid(line_end) + u'\n' +
           QCoreApplication::translate(
               "StartupOptions", "A value follows its option after \"=\" (--go=lab:exp1) or as the next "
                                 "argument. Other arguments are ignored.\n");
}

QString StartupOptions::version_text() { return QStringLiteral("orlamund ") + Version::text(); }

// Reads "lab:exp1?data=2" in two steps: the part before the "?" gives the route, then "data=2" is
// attached as its settings.
std::optional<Route> StartupOptions::route_from_text(const QString& text) {
    // Only a lab route carries a set-up; other routes read as they always have.
    const qsizetype query = text.indexOf(u'?');
    // The cut comes before the split at colons; otherwise the lab id here would read as
    // "exp1?data=2". The shortened text holds no "?", so the function calls itself only once.
    if (query >= 0 && text.startsWith(QStringLiteral("lab:"))) {
        std::optional<Route> route = route_from_text(text.left(query));
        if (route)
            route->settings = text.mid(query + 1);
        return route;
    }
    // Splitting gives at least one part even for an empty text, so first() is valid. Parts beyond
    // those read are ignored: "chapter:one:3:9" is page 3 of "one".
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

// "?go=lab:exp3&P1.angle=22.5&perf" becomes "--go=lab:exp3?P1.angle=22.5" and "--perf".
QStringList StartupOptions::arguments_from_query(const QString& query) {
    QString rest = query;
    if (rest.startsWith(u'?'))
        rest.remove(0, 1);
    // A plus sign stands for a space and is replaced before decoding, so that an encoded plus
    // survives: "a+b%2Bc" gives "a b+c".
    const auto decoded = [](QString value) {
        value.replace(u'+', QStringLiteral("%20"));
        return QUrl::fromPercentEncoding(value.toUtf8());
    };
    QStringList arguments;
    QStringList setup; // set-up keys of a lab route, in the page's order
    // Place of the latest "go" in `arguments`, or -1 before the first; set-up keys that come
    // earlier are dropped.
    qsizetype go_at = -1;
    for (const QString& piece : rest.split(u'&', Qt::SkipEmptyParts)) {
        const qsizetype eq = piece.indexOf(u'=');
        const QString key = eq < 0 ? piece : piece.left(eq);
        if (key == QStringLiteral("go") && eq >= 0) {
            go_at = arguments.size();
            arguments << QStringLiteral("--go=") + decoded(piece.mid(eq + 1));
            // A new "go" starts its own set-up; keys collected for the previous one must not reach
            // it.
            setup.clear();
        } else if (key == QStringLiteral("perf")) {
            arguments << QStringLiteral("--perf");
        } else if (go_at >= 0 &&
                   (key.contains(u'.') || key == QStringLiteral("data") || key == QStringLiteral("camera"))) {
            setup << piece; // the lab decodes its set-up itself
        }
    }
    // Keys that followed a route to the hub or a chapter are dropped here.
    if (go_at >= 0 && !setup.isEmpty() && arguments[go_at].startsWith(QStringLiteral("--go=lab:"))) {
        QString& go = arguments[go_at];
        // The route may already bring a set-up inside its encoded value: "lab:exp3?data=2"
        // followed by the key "camera=1" becomes "lab:exp3?data=2&camera=1".
        go += (go.contains(u'?') ? u'&' : u'?') + setup.join(u'&');
    }
    return arguments;
}
