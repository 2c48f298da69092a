/*
 * Defines the logging category that the app layer's warnings go through.
 */
#include "app/app_log.h"

Q_LOGGING_CATEGORY(app_log, "orlamund.app")
