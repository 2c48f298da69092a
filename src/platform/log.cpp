#include "platform/log.h"

#include "platform/echo.h"

#include <QDebug>
#include <cstdio>

namespace Log {

// Every line may carry a value from outside; one call is one line, whatever the value holds.
void info(const QString& line) {
    const QByteArray bytes = Echo::escaped(line).toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void warning(const QLoggingCategory& area, const QString& line) {
    qCWarning(area).noquote() << Echo::escaped(line);
}

} // namespace Log

Q_LOGGING_CATEGORY(platform_log, "orlamund.platform")
