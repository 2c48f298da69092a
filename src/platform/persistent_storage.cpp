#include "platform/persistent_storage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace PersistentStorage {

void flush() {
#ifdef __EMSCRIPTEN__
    // Defined by the page's start-up script, which also mounted the folder.
    EM_ASM({
        if (Module.orlamundPersist)
            Module.orlamundPersist();
    });
#endif
}

} // namespace PersistentStorage
