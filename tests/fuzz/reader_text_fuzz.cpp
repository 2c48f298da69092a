#include "ui/kit/text_kit.h"
#include "ui/kit/rich_text.h"

#include <QGuiApplication>
#include <cstddef>
#include <cstdint>

// Course text reaches the reader from content files: the notation rewriting and the markup
// translation must take any text.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The rich-text faces need the font database. Never destroyed: a static application torn
    // down by exit handlers outlives Qt's thread storage.
    new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)RichText::to_html(TextKit::ketify(text));
    (void)RichText::to_html(text);
    return 0;
}
