#include "render/gltf_loader.h"
#include "render/scene_node.h"

#include <cstddef>
#include <cstdint>

// Model files are content: a truncated or hostile one must give no model, never a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)GltfLoader::load_glb(bytes);
    return 0;
}
