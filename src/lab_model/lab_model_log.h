#pragma once
#include <QLoggingCategory>

// The warnings of this layer, "orlamund.lab.model" (filter with QT_LOGGING_RULES).
Q_DECLARE_LOGGING_CATEGORY(lab_model_log)
