// Writes the named models as <output folder>/<name>.glb; an unknown name is an error, so the
// experiment table and the catalogue cannot drift apart unnoticed.
#include "model_catalog.h"
#include "model_flattener.h"
#include "name_list.h"
#include "render/gltf_writer.h"

#include <QDir>
#include <QSaveFile>
#include <cstdio>

// The try block spans the whole body, so the exception flatten throws for a misplaced movable part
// ends as a message and exit code 1. Wrong usage gives 2.
int main(int argc, char** argv) try {
    if (argc < 3) {
        std::fprintf(stderr, "usage: model_generator OUTPUT_FOLDER NAME|@LIST...\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "model_generator: cannot create %s\n", argv[1]);
        return 1;
    }
    const auto names = name_list(argc, argv, 2);
    if (!names) {
        std::fprintf(stderr, "model_generator: cannot read a list of names\n");
        return 1;
    }
    // One kit serves every name, so its shared materials are made once.
    const ModelGen::ModelKit kit;
    for (const std::string& wanted : *names) {
        const QString name = QString::fromStdString(wanted);
        const auto& catalog = ModelGen::model_catalog();
        const auto recipe = std::find_if(catalog.begin(), catalog.end(),
                                         [&](const auto& r) { return name == QLatin1String(r.name); });
        // Stops at the first unknown name; models written before it stay in the folder.
        if (recipe == catalog.end()) {
            std::fprintf(stderr, "model_generator: no model named %s\n", wanted.c_str());
            return 1;
        }
        // The built tree is a temporary that lives to the end of this statement, long enough for
        // flatten to read its meshes.
        const QByteArray glb = GltfWriter::to_glb(*ModelGen::flatten(*recipe->build(kit)));
        QSaveFile file(folder.filePath(name + QStringLiteral(".glb")));
        // QSaveFile replaces the target only on commit, so a failed write leaves an earlier model
        // intact.
        if (glb.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(glb) != glb.size() ||
            !file.commit()) {
            std::fprintf(stderr, "model_generator: cannot write %s\n", wanted.c_str());
            return 1;
        }
    }
    return 0;
} catch (const std::exception& e) {
    std::fprintf(stderr, "model_generator: %s\n", e.what());
    return 1;
}
