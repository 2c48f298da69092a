#include "platform/persistent_storage.h"

#include "platform/log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// Called by the page's start-up script (web/orlamund_pre.js) when the browser has answered.
extern "C" EMSCRIPTEN_KEEPALIVE void orlamund_storage_result(int stored, const char* why) {
    PersistentStorage::instance().report(stored != 0, QString::fromUtf8(why ? why : ""));
}
#endif

PersistentStorage& PersistentStorage::instance() {
    static PersistentStorage storage;
    return storage;
}

void PersistentStorage::flush() {
#ifdef __EMSCRIPTEN__
    // Defined by the page's start-up script, which also mounted the folder.
    EM_ASM({
        if (Module.orlamundPersist)
            Module.orlamundPersist();
    });
#endif
}

void PersistentStorage::report(bool stored, const QString& why) {
    const QString error = stored ? QString() : (why.isEmpty() ? QStringLiteral("refused") : why);
    if (error == m_error)
        return;
    m_error = error;
    if (!error.isEmpty())
        Log::warning(
            platform_log(),
            QStringLiteral("Orlamund: progress could not be stored in this browser (%1)").arg(error));
    Q_EMIT error_changed();
}
