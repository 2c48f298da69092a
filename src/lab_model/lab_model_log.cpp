/*
 * Defines the logging category that the header declares, once for the program.
 */
#include "lab_model/lab_model_log.h"

Q_LOGGING_CATEGORY(lab_model_log, "orlamund.lab.model")
