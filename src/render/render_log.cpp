/*
 * Defines the one logging category that qCWarning(render_log, ...) calls report to.
 */
#include "render/render_log.h"

Q_LOGGING_CATEGORY(render_log, "orlamund.render")
