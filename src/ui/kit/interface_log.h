#pragma once
#include <QLoggingCategory>

// The warnings of this layer, "orlamund.ui" (filter with QT_LOGGING_RULES).
Q_DECLARE_LOGGING_CATEGORY(interface_log)
