/*
 * Defines the logging category by which lab messages can be filtered.
 */
#include "lab/lab_log.h"

Q_LOGGING_CATEGORY(lab_log, "orlamund.lab")
