#pragma once

// The leak checker of a sanitizer build reports what a GL driver keeps for the whole process
// once the driver is unloaded at exit, when its frames have no module left to name (and so
// cannot be suppressed by it). In such a build this keeps every driver loaded now in memory
// until the process ends; in any other build it does nothing.
namespace GlDriverPin {

void pin_loaded_drivers();

} // namespace GlDriverPin
