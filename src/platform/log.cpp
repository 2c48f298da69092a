#include "platform/log.h"

#include <QDebug>
#include <cstdio>

namespace Log {

void info(const QString& line) {
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void warning(const QLoggingCategory& area, const QString& line) { qCWarning(area).noquote() << line; }

} // namespace Log

Q_LOGGING_CATEGORY(platform_log, "orlamund.platform")
