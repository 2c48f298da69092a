#pragma once
#include <QLoggingCategory>

// The warnings of this layer, "orlamund.shell" (filter with QT_LOGGING_RULES).
Q_DECLARE_LOGGING_CATEGORY(shell_log)
