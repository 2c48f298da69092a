#include "app/app_state.h"
#include "app/content_db.h"
#include "labs/experiment_table.h"
#include "shell/registration.h"
#include "ui/chapter/block_factory.h"
#include "ui/kit/screen_context.h"

#include <QApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <memory>

// Blocks come from content files: any JSON object, with members of any type, gives a control
// or nothing, never a crash. Widget blocks reach the widgets' parameter readers too.

namespace {
ScreenContext* g_context = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: a static application torn down by exit handlers outlives Qt's thread
    // storage.
    new QApplication(*argc, *argv);
    register_everything();
    // Lives as long as the application, for the same reason.
    g_context = new ScreenContext{
        *new AppState(chapter_records(), QDir::temp().filePath(QStringLiteral("orlamund-fuzz.json"))),
        *new ContentDB};
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QJsonDocument doc =
        QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!doc.isObject())
        return 0;
    const std::unique_ptr<QWidget> control(
        BlockFactory::make(*g_context, doc.object(), QStringLiteral("exp1"), 820.0));
    if (control)
        control->show(); // widgets build their contents when first shown
    return 0;
}
