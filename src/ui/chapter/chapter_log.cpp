/*
 * Defines the logging category that this layer's warnings are filed under.
 */
#include "ui/chapter/chapter_log.h"

Q_LOGGING_CATEGORY(chapter_log, "orlamund.chapter")
