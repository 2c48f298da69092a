/*
 * Hands out the version text that the build defines as ORLAMUND_VERSION.
 */
#include "platform/version.h"

namespace Version {

QString text() { return QStringLiteral(ORLAMUND_VERSION); }

} // namespace Version
