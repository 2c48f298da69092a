/*
 * Fixed at compile time by the platform: false under WebAssembly, true elsewhere.
 */
#include "platform/file_saving.h"

#include <QtGlobal>

namespace FileSaving {

bool chooses_path() {
#ifdef Q_OS_WASM
    return false;
#else
    return true;
#endif
}

} // namespace FileSaving
