#pragma once
#include <QLoggingCategory>

// The warnings of this layer, "orlamund.render" (filter with QT_LOGGING_RULES).
Q_DECLARE_LOGGING_CATEGORY(render_log)
