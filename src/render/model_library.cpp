/*
 * Keeps one loaded node tree per name as a prototype and hands out clones of it, so callers never
 * hold the cached tree itself and cannot alter its nodes.
 */
#include "render/model_library.h"

#include "platform/log.h"
#include "platform/resource_root.h"
#include "render/gltf_loader.h"
#include "render/render_log.h"

std::unique_ptr<SceneNode> ModelLibrary::instantiate(const QString& name) {
    auto it = m_loaded.find(name);
    if (it == m_loaded.end()) {
        std::unique_ptr<SceneNode> model;
        const QString path = ResourceRoot::path(QStringLiteral("assets/models/%1.glb").arg(name));
        if (!name.isEmpty() && path.isEmpty())
            Log::warning(
                render_log(),
                QStringLiteral("ModelLibrary: the model name '%1' names no file in the models folder")
                    .arg(name));
        else if (!name.isEmpty())
            model = GltfLoader::load_file(path);
        if (model)
            model->set_name(name);
        // A null result is stored too, so a failed name is neither looked up nor logged here
        // again. An empty name ends here without a warning.
        it = m_loaded.emplace(name, std::move(model)).first;
    }
    return it->second ? it->second->clone() : nullptr;
}
