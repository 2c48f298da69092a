/*
 * Defines the logging category that interface_log() returns.
 */
#include "ui/kit/interface_log.h"

Q_LOGGING_CATEGORY(interface_log, "orlamund.ui")
