#pragma once
#include <QLocale>
#include <QString>
#include <QStringList>

// The language of the interface: the reader's choice, else the system's where the application
// has it, else English, the language the texts are written in. The application's catalogues are
// compiled in (":/i18n/orlamund_<code>.qm"); Qt's own, for its dialogs, come from the system.
class Language final {
public:
    static constexpr char SOURCE[] = "en";

    // The codes of the built-in catalogues, the source language first.
    static QStringList available();
    // `chosen` when it is available, else the system's language when it is, else English.
    static QString pick(const QString& chosen, const QLocale& system);
    // Puts the catalogues of `code` in place of those installed before; the source language
    // removes them. False when `code` has no catalogue (nothing changes then).
    static bool install(const QString& code);
    // The code installed last ("en" before any).
    static QString current();
};
