/*
 * Finds the compiled-in catalogues, picks a language among them and swaps the translators
 * installed in the application. One Installed record owns the translators and holds the current
 * code, so they outlive the call that installs them, as Qt keeps only pointers to them. Installing
 * needs the application object to exist.
 */
#include "shell/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace {

constexpr char CATALOGUES[] = ":/i18n";
constexpr char PREFIX[] = "orlamund_";

struct Installed {
    QString code = QString::fromLatin1(Language::SOURCE);
    std::unique_ptr<QTranslator> ours;
    std::unique_ptr<QTranslator> qt;
};

Installed& installed() {
    static Installed state;
    return state;
}

// Accepts an empty pointer, as before the first install, and leaves it empty.
void remove(std::unique_ptr<QTranslator>& translator) {
    if (translator)
        QCoreApplication::removeTranslator(translator.get());
    translator.reset();
}

} // namespace

QStringList Language::available() {
    QStringList codes{QString::fromLatin1(SOURCE)};
    const QStringList files = QDir(QString::fromLatin1(CATALOGUES))
                                  .entryList({QStringLiteral("orlamund_*.qm")}, QDir::Files, QDir::Name);
    // "orlamund_de.qm" loses its nine-character prefix and the three characters of ".qm", which
    // leaves "de".
    for (const QString& file : files)
        codes << file.mid(int(qstrlen(PREFIX))).chopped(3);
    return codes;
}

QString Language::pick(const QString& chosen, const QLocale& system) {
    const QStringList codes = available();
    if (codes.contains(chosen))
        return chosen;
    // "de_AT" reads German; the system's list of preferred languages is asked in its order.
    for (const QString& name : system.uiLanguages()) {
        // Only the language part counts, whichever separator is used: "de-AT" and "de_AT" both
        // give "de". As "en" is always among the codes, English listed before German ends the
        // search.
        const QString code = name.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
        if (codes.contains(code))
            return code;
    }
    return QString::fromLatin1(SOURCE);
}

bool Language::install(const QString& code) {
    Installed& now = installed();
    if (code == QLatin1String(SOURCE)) {
        remove(now.ours);
        remove(now.qt);
        now.code = code;
        return true;
    }
    // Loaded into a new translator first, so that a failure returns with the old ones still in
    // place.
    auto ours = std::make_unique<QTranslator>();
    if (!ours->load(QString::fromLatin1(PREFIX) + code, QString::fromLatin1(CATALOGUES)))
        return false;
    remove(now.ours);
    // Qt's former catalogue goes even if none is found for the new language, or its dialogs would
    // stay in the old one.
    remove(now.qt);
    now.ours = std::move(ours);
    QCoreApplication::installTranslator(now.ours.get());
    // Qt's own catalogue may be missing (a browser, a minimal system): its dialogs stay English.
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        now.qt = std::move(qt);
        QCoreApplication::installTranslator(now.qt.get());
    }
    now.code = code;
    return true;
}

QString Language::current() { return installed().code; }
