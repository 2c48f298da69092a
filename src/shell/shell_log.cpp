/*
 * Defines the logging category that the header declares; exactly one source file may do so.
 */
#include "shell/shell_log.h"

Q_LOGGING_CATEGORY(shell_log, "orlamund.shell")
