#pragma once
#include <QString>

// The informational lines (BOOT, PERF, screenshot) go to standard output, one flushed line each.
// Warnings go through qWarning() to standard error.
namespace Log {
void info(const QString& line);
void warning(const QString& line);
} // namespace Log
