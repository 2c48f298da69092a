#include "platform/gl_driver_pin.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORLAMUND_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ORLAMUND_ASAN 1
#endif

#if defined(ORLAMUND_ASAN) && defined(__linux__)
#include "platform/file_read.h"

#include <QStringList>
#include <dlfcn.h>

namespace GlDriverPin {

void pin_loaded_drivers() {
    // Mesa's drivers live in a dri/ folder; the libraries they pull in stay while they do.
    const FileRead::Result maps = FileRead::read(QStringLiteral("/proc/self/maps"), 16 * 1024 * 1024);
    for (const QByteArray& line : maps.bytes.split('\n')) {
        const qsizetype slash = line.indexOf('/');
        if (slash >= 0 && line.contains("/dri/"))
            dlopen(line.mid(slash).constData(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
}

} // namespace GlDriverPin
#else
namespace GlDriverPin {

void pin_loaded_drivers() {}

} // namespace GlDriverPin
#endif
