#include "render/model_library.h"

#include "platform/resource_root.h"
#include "render/gltf_loader.h"

std::unique_ptr<SceneNode> ModelLibrary::instantiate(const QString& name) {
    auto it = m_loaded.find(name);
    if (it == m_loaded.end()) {
        std::unique_ptr<SceneNode> model;
        if (!name.isEmpty())
            model =
                GltfLoader::load_file(ResourceRoot::path(QStringLiteral("assets/models/%1.glb").arg(name)));
        if (model)
            model->set_name(name);
        it = m_loaded.emplace(name, std::move(model)).first;
    }
    return it->second ? it->second->clone() : nullptr;
}
