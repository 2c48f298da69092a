#pragma once
#include <QString>

// The application's version, set once in the build.
namespace Version {
QString text();
} // namespace Version
