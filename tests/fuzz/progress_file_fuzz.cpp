#include "app/progress_file.h"
#include "shell/startup_options.h"

#include <cstddef>
#include <cstdint>

// Progress files and start-up options are the two inputs a reader's machine hands us unchecked.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const auto contents = ProgressFile::parse(bytes)) {
        Settings settings;
        settings.read(contents->settings);
        (void)settings.effective_quality();
        (void)ProgressFile::serialize(
            {contents->progress, contents->solved, settings.to_json(), contents->reset});
    }
    const QString text = QString::fromUtf8(bytes);
    (void)StartupOptions::parse(text.split(u'\n'));
    (void)StartupOptions::arguments_from_query(text);
    return 0;
}
