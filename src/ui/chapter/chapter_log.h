#pragma once
#include <QLoggingCategory>

// The warnings of this layer, "orlamund.chapter" (filter with QT_LOGGING_RULES).
Q_DECLARE_LOGGING_CATEGORY(chapter_log)
