#pragma once
#include <QLoggingCategory>
#include <QString>

// The informational lines (BOOT, PERF, screenshot) go to standard output, one flushed line each.
// Warnings go to standard error under the category of the layer that warns ("orlamund.lab",
// "orlamund.render", …), so that one area can be silenced or singled out with QT_LOGGING_RULES.
// Control and bidirectional characters in a line are written by their code (Echo), so a value
// from outside cannot forge or cut a line.
namespace Log {
void info(const QString& line);
void warning(const QLoggingCategory& area, const QString& line);
} // namespace Log

Q_DECLARE_LOGGING_CATEGORY(platform_log)
