// Renders every SVG drawing under a resource root to the PNG that builds without an SVG
// renderer (the browser edition) load in its place: svg_prerender ROOT. Drawings whose PNG is
// newer are skipped. Prints one line per drawing written and exits non-zero if any failed.
#include "app/content_image.h"
#include "platform/resource_root.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: svg_prerender ROOT\n");
        return 2;
    }
    const QDir root(args[1]);
    ResourceRoot::set_root(root.absolutePath());
    int written = 0;
    int failed = 0;
    QDirIterator it(root.absolutePath(), {QStringLiteral("*.svg")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = ContentImage::prerendered_path(path);
        const QFileInfo svg(path);
        const QFileInfo png(target);
        if (png.exists() && png.lastModified() >= svg.lastModified())
            continue;
        if (!ContentImage::write_prerendered(root.relativeFilePath(path))) {
            std::fprintf(stderr, "svg_prerender: cannot render %s\n", qPrintable(path));
            ++failed;
            continue;
        }
        ++written;
    }
    std::printf("svg_prerender: %d drawings rendered, %d failed\n", written, failed);
    return failed == 0 ? 0 : 1;
}
