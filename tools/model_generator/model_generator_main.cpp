// Writes the named models as <output folder>/<name>.glb; an unknown name is an error, so the
// build's list of outputs and the catalogue cannot drift apart unnoticed.
#include "model_catalog.h"
#include "model_flattener.h"
#include "render/gltf_writer.h"

#include <QDir>
#include <QSaveFile>
#include <cstdio>

int main(int argc, char** argv) try {
    if (argc < 3) {
        std::fprintf(stderr, "usage: model_generator OUTPUT_FOLDER NAME...\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "model_generator: cannot create %s\n", argv[1]);
        return 1;
    }
    const ModelGen::ModelKit kit;
    for (int i = 2; i < argc; ++i) {
        const QString name = QString::fromLocal8Bit(argv[i]);
        const auto& catalog = ModelGen::model_catalog();
        const auto recipe = std::find_if(catalog.begin(), catalog.end(),
                                         [&](const auto& r) { return name == QLatin1String(r.name); });
        if (recipe == catalog.end()) {
            std::fprintf(stderr, "model_generator: no model named %s\n", argv[i]);
            return 1;
        }
        const QByteArray glb = GltfWriter::to_glb(*ModelGen::flatten(*recipe->build(kit)));
        QSaveFile file(folder.filePath(name + QStringLiteral(".glb")));
        if (glb.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(glb) != glb.size() ||
            !file.commit()) {
            std::fprintf(stderr, "model_generator: cannot write %s\n", argv[i]);
            return 1;
        }
    }
    return 0;
} catch (const std::exception& e) {
    std::fprintf(stderr, "model_generator: %s\n", e.what());
    return 1;
}
