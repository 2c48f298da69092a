#pragma once
#include <QString>

// The informational lines (BOOT, PERF, screenshot) go to standard output, one flushed line each.
// Warnings go through qWarning() to standard error. Control and bidirectional characters in a
// line are written by their code (Echo), so a value from outside cannot forge or cut a line.
namespace Log {
void info(const QString& line);
void warning(const QString& line);
} // namespace Log
