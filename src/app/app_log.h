#pragma once
#include <QLoggingCategory>

// The warnings of this layer, "orlamund.app" (filter with QT_LOGGING_RULES).
Q_DECLARE_LOGGING_CATEGORY(app_log)
