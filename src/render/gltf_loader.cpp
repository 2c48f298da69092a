/*
 * Turns the bytes of a binary glTF into a tree of SceneNodes. load_file reads the file and passes
 * it to load_glb, which checks the header and the JSON's nesting before tinygltf parses it, then
 * has a Builder walk the model from its roots down. Builder gets meshes and materials from
 * make_mesh and make_material and keeps them in maps, so nodes can share them; make_mesh takes its
 * data through read_accessor. A primitive that cannot be used is left out, while a failed parse or
 * too deep a nesting refuses the whole model. The finished tree does not refer to the tinygltf
 * model.
 */
#include "render/gltf_loader.h"

#include "render/color_math.h"
#include "render/render_log.h"
#include "render/tiny_gltf_config.h"

#include "platform/file_read.h"
#include "platform/json_nesting.h"
#include "platform/log.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <optional>
#include <set>

namespace {

using tinygltf::Model;

// Models have no textures: images are accepted and left unread.
bool skip_image(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int,
                void*) {
    // tinygltf fails the load when its image callback returns false, so true keeps a file with
    // images readable.
    return true;
}

// Elements of an accessor, bounds-checked against its buffer; nothing when it does not fit.
template <class T>
std::optional<std::vector<T>> read_accessor(const Model& model, int index, int type,
                                            const std::set<int>& component_types) {
    // Indices come straight from the file and -1 stands for an absent one, so the sign is tested
    // before the cast to size_t.
    if (index < 0 || size_t(index) >= model.accessors.size())
        return std::nullopt;
    const tinygltf::Accessor& a = model.accessors[size_t(index)];
    // The caller names the shape and the component types it can take; another type is refused
    // rather than converted. Sparse accessors are refused too, as their replacement values are
    // stored apart from the buffer view read here.
    if (a.type != type || !component_types.count(a.componentType) || a.sparse.isSparse)
        return std::nullopt;
    if (a.bufferView < 0 || size_t(a.bufferView) >= model.bufferViews.size())
        return std::nullopt;
    const tinygltf::BufferView& view = model.bufferViews[size_t(a.bufferView)];
    if (view.buffer < 0 || size_t(view.buffer) >= model.buffers.size())
        return std::nullopt;
    const std::vector<unsigned char>& data = model.buffers[size_t(view.buffer)].data;
    // Both calls answer -1 for a type they do not know, which would turn into a huge size_t below.
    const int components = tinygltf::GetNumComponentsInType(uint32_t(a.type));
    const int component_size = tinygltf::GetComponentSizeInBytes(uint32_t(a.componentType));
    if (components <= 0 || component_size <= 0)
        return std::nullopt;
    const size_t element = size_t(components) * size_t(component_size);
    // A stride of zero means tightly packed: three floats make an element of 12 bytes and the next
    // follows at once. Interleaved data steps further, say 32 bytes.
    const size_t stride = view.byteStride ? view.byteStride : element;
    // The length is compared with what is left after the offset, so two file values are never
    // added. The offset test comes first, or the subtraction could wrap.
    if (view.byteOffset > data.size() || view.byteLength > data.size() - view.byteOffset)
        return std::nullopt;
    // An empty accessor is a valid result, unlike nullopt. It has to leave here because count - 1
    // below would wrap.
    if (a.count == 0)
        return std::vector<T>{};
    // Checked in this order so that no product or sum of file values can overflow.
    if (stride < element || stride > 256 || a.byteOffset > view.byteLength)
        return std::nullopt;
    const size_t room = view.byteLength - a.byteOffset;
    // The last element needs its own bytes but not a full stride. With room 36 and stride and
    // element 12, a count of 3 needs 12 * 2 + 12 = 36 and fits; a count of 4 passes the division
    // (3 > 3 is false) but needs 48 and is refused.
    if (a.count - 1 > room / stride || stride * (a.count - 1) + element > room)
        return std::nullopt;
    const size_t start = view.byteOffset + a.byteOffset;

    // Allocated after the count is known to fit in the buffer, so a false count cannot ask for
    // more memory than the data justifies. Components lie flat: element i starts at i *
    // components.
    std::vector<T> out(a.count * size_t(components));
    for (size_t i = 0; i < a.count; ++i) {
        const unsigned char* p = data.data() + start + stride * i;
        for (int c = 0; c < components; ++c) {
            const unsigned char* q = p + size_t(c) * size_t(component_size);
            T value{};
            switch (a.componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float f;
                // The bytes may lie at any alignment, so they are copied out instead of read
                // through a cast pointer.
                std::memcpy(&f, q, sizeof f);
                value = T(f);
                break;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                quint32 u;
                std::memcpy(&u, q, sizeof u);
                value = T(u);
                break;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                quint16 u;
                std::memcpy(&u, q, sizeof u);
                value = T(u);
                break;
            }
            // The one other type the callers allow is the unsigned byte, so a single byte is the
            // whole component.
            default:
                value = T(*q);
            }
            out[i * size_t(components) + size_t(c)] = value;
        }
    }
    return out;
}

QColor srgb_from_linear(const std::vector<double>& rgb, double alpha = 1.0) {
    // A factor with fewer than three numbers counts as black. glTF's colour factors are linear,
    // hence the conversion; alpha is passed beside them unchanged.
    if (rgb.size() < 3)
        return QColor(0, 0, 0);
    return ColorMath::srgb_color({float(rgb[0]), float(rgb[1]), float(rgb[2])}, float(alpha));
}

std::shared_ptr<Material> make_material(const tinygltf::Material& m) {
    auto material = std::make_shared<Material>();
    material->name = QString::fromStdString(m.name);
    const auto& pbr = m.pbrMetallicRoughness;
    material->albedo =
        srgb_from_linear(pbr.baseColorFactor, pbr.baseColorFactor.size() > 3 ? pbr.baseColorFactor[3] : 1.0);
    material->metallic = float(pbr.metallicFactor);
    material->roughness = float(pbr.roughnessFactor);
    material->emission = srgb_from_linear(m.emissiveFactor);
    // glTF's emissive factor ends at 1, and this extension carries the multiplier for brighter
    // light. Without it emission_energy keeps Material's own default.
    if (const auto it = m.extensions.find("KHR_materials_emissive_strength");
        it != m.extensions.end() && it->second.Has("emissiveStrength"))
        material->emission_energy = float(it->second.Get("emissiveStrength").GetNumberAsDouble());
    material->unshaded = m.extensions.count("KHR_materials_unlit") > 0;
    material->double_sided = m.doubleSided;
    // Set before the extras are read, because GltfWriter stores an additive material as BLEND plus
    // the extra, and the extra has to win. Other alpha modes leave Material's default.
    if (m.alphaMode == "BLEND")
        material->blend = BlendMode::Alpha;
    if (m.extras.Has("additive") && m.extras.Get("additive").IsBool() && m.extras.Get("additive").Get<bool>())
        material->blend = BlendMode::Additive;
    // An extra of another type than bool is ignored, and the material keeps its default.
    if (m.extras.Has("cast_shadow") && m.extras.Get("cast_shadow").IsBool())
        material->cast_shadow = m.extras.Get("cast_shadow").Get<bool>();
    return material;
}

std::shared_ptr<const Mesh> make_mesh(const Model& model, const tinygltf::Primitive& p) {
    // tinygltf's Primitive starts with mode -1, and a glTF primitive without a mode is made of
    // triangles. Strips, fans, lines and points are left out.
    if (p.mode != -1 && p.mode != TINYGLTF_MODE_TRIANGLES)
        return nullptr;
    const auto position = p.attributes.find("POSITION");
    if (position == p.attributes.end())
        return nullptr;
    const auto positions =
        read_accessor<float>(model, position->second, TINYGLTF_TYPE_VEC3, {TINYGLTF_COMPONENT_TYPE_FLOAT});
    if (!positions || positions->empty())
        return nullptr;
    // The positions set the vertex count; normals and texture coordinates are used when they match
    // it.
    const size_t count = positions->size() / 3;

    std::vector<quint32> indices;
    if (p.indices >= 0) {
        const auto read = read_accessor<quint32>(model, p.indices, TINYGLTF_TYPE_SCALAR,
                                                 {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                                                  TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                                                  TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT});
        if (!read)
            return nullptr;
        indices = *read;
    } else {
        // Without indices each three positions in a row form a triangle. Eight positions give the
        // indices 0 to 5, and the last two start no triangle.
        indices.resize(count - count % 3);
        for (size_t i = 0; i < indices.size(); ++i)
            indices[i] = quint32(i);
    }

    std::vector<QVector3D> points(count);
    for (size_t i = 0; i < count; ++i)
        points[i] = {(*positions)[3 * i], (*positions)[3 * i + 1], (*positions)[3 * i + 2]};
    std::vector<QVector3D> normals;
    const auto normal = p.attributes.find("NORMAL");
    if (normal != p.attributes.end()) {
        // Normals that cannot be read, or differ in number from the positions, count as missing:
        // the vector stays empty and the fallback below fills it.
        if (const auto read = read_accessor<float>(model, normal->second, TINYGLTF_TYPE_VEC3,
                                                   {TINYGLTF_COMPONENT_TYPE_FLOAT});
            read && read->size() == positions->size()) {
            normals.resize(count);
            for (size_t i = 0; i < count; ++i)
                normals[i] = QVector3D((*read)[3 * i], (*read)[3 * i + 1], (*read)[3 * i + 2]).normalized();
        }
    }
    // Needs the final index list, which is why the indices are settled before the normals.
    if (normals.empty())
        normals = Mesh::smooth_normals(points, indices);
    // Starts as (0, 0) for each vertex, which is what remains when the coordinates are missing or
    // do not match.
    std::vector<QVector2D> uvs(count);
    if (const auto uv = p.attributes.find("TEXCOORD_0"); uv != p.attributes.end()) {
        if (const auto read =
                read_accessor<float>(model, uv->second, TINYGLTF_TYPE_VEC2, {TINYGLTF_COMPONENT_TYPE_FLOAT});
            read && read->size() == 2 * count) {
            for (size_t i = 0; i < count; ++i)
                uvs[i] = QVector2D((*read)[2 * i], (*read)[2 * i + 1]);
        }
    }

    std::vector<MeshVertex> vertices(count);
    for (size_t i = 0; i < count; ++i)
        vertices[i] = {points[i], normals[i], uvs[i]};
    return std::make_shared<const Mesh>(std::move(vertices), std::move(indices));
}

QMatrix4x4 to_matrix(const std::vector<double>& m) {
    QMatrix4x4 out;
    // Reads 16 values unchecked; set_transform calls it after testing the size.
    for (int i = 0; i < 16; ++i)
        out.data()[i] = float(m[size_t(i)]); // both column-major
    return out;
}

// Real models nest a handful of levels; a crafted chain of nodes would exhaust the stack of
// every walk over the tree (building, drawing, destroying).
constexpr int MAX_NODE_DEPTH = 64;
// The JSON chunk nests a few levels more than the nodes do (extras, extensions).
constexpr int MAX_JSON_DEPTH = 64;

// The JSON chunk of a binary glTF: its length at byte 12, its text from byte 20.
QByteArrayView json_chunk(const QByteArray& bytes) {
    // The 12-byte file header is followed by the chunk's length and type, four bytes each, so a
    // shorter file has no text to view.
    if (bytes.size() < 20)
        return {};
    quint32 length = 0;
    std::memcpy(&length, bytes.constData() + 12, sizeof length); // little-endian, as glTF is
    // The stated length is cut to the bytes present: a file of 100 bytes that claims 5000 gives a
    // view of 80. The view points into `bytes` and must not outlive it.
    return QByteArrayView(bytes).sliced(20, std::min<qsizetype>(length, bytes.size() - 20));
}

// Good for one build(): m_visited and m_too_deep are not reset, so a second call would skip the
// nodes already seen. It holds the model by reference, so the model must outlive it.
class Builder {
public:
    explicit Builder(const Model& model) : m_model(model) {}

    // Nothing when the nodes nest deeper than MAX_NODE_DEPTH.
    std::unique_ptr<SceneNode> build() {
        auto root = std::make_unique<SceneNode>();
        std::vector<int> roots;
        // A file that names no default scene gets its first one.
        const int scene = m_model.defaultScene >= 0 ? m_model.defaultScene : 0;
        if (size_t(scene) < m_model.scenes.size()) {
            roots = m_model.scenes[size_t(scene)].nodes;
        } else {
            // No scene: every node that is nobody's child is a root.
            std::set<int> children;
            for (const auto& n : m_model.nodes)
                children.insert(n.children.begin(), n.children.end());
            // The nodes of a closed cycle are all somebody's child, so none of them becomes a root
            // here and the cycle is left out.
            for (int i = 0; i < int(m_model.nodes.size()); ++i) {
                if (!children.count(i))
                    roots.push_back(i);
            }
        }
        // Roots count as depth 1, so a chain of 64 nodes passes and a 65th sets m_too_deep.
        for (int index : roots)
            add_node(*root, index, 1);
        if (m_too_deep) {
            Log::warning(render_log(),
                         QStringLiteral("GltfLoader: the model nests nodes deeper than %1 levels; it is "
                                        "refused")
                             .arg(MAX_NODE_DEPTH));
            return nullptr;
        }
        return root;
    }

private:
    void add_node(SceneNode& parent, int index, int depth) {
        // A node may appear only once: cycles and shared children in a broken file stop here.
        if (index < 0 || size_t(index) >= m_model.nodes.size() || !m_visited.insert(index).second)
            return;
        // The flag stops further descent while the calls already open return normally; build()
        // then discards the partial tree.
        if (depth > MAX_NODE_DEPTH) {
            m_too_deep = true;
            return;
        }
        const tinygltf::Node& n = m_model.nodes[size_t(index)];
        auto node = std::make_unique<SceneNode>(QString::fromStdString(n.name));
        set_transform(*node, n);
        if (n.mesh >= 0 && size_t(n.mesh) < m_model.meshes.size()) {
            const auto& primitives = m_model.meshes[size_t(n.mesh)].primitives;
            // The first usable primitive goes on the node itself. If the first of three is
            // unusable, the second lands on the node and the third on an unnamed child.
            for (size_t i = 0; i < primitives.size(); ++i) {
                auto mesh = mesh_for(n.mesh, int(i));
                if (!mesh)
                    continue;
                SceneNode* target = node.get();
                if (node->mesh()) {
                    // Further primitives become unnamed children with the node's transform.
                    target = node->add_child(std::make_unique<SceneNode>());
                }
                target->set_mesh(std::move(mesh));
                target->set_material(material_for(primitives[i].material));
            }
        }
        for (int child : n.children)
            if (!m_too_deep)
                add_node(*node, child, depth + 1);
        parent.add_child(std::move(node));
    }

    static void set_transform(SceneNode& node, const tinygltf::Node& n) {
        // A matrix takes the place of the separate fields. The length of a column is the scale on
        // that axis, and dividing by it leaves the rotation: a first column of (0, 2, 0) gives
        // scale 2 and the rotation column (0, 1, 0). A column of length zero stays zero instead of
        // being divided.
        if (n.matrix.size() == 16) {
            const QMatrix4x4 m = to_matrix(n.matrix);
            const QVector3D scale(m.column(0).toVector3D().length(), m.column(1).toVector3D().length(),
                                  m.column(2).toVector3D().length());
            QMatrix3x3 r;
            for (int row = 0; row < 3; ++row) {
                for (int col = 0; col < 3; ++col)
                    r(row, col) = scale[col] > 0.0f ? m(row, col) / scale[col] : 0.0f;
            }
            node.set_position(m.column(3).toVector3D());
            node.set_rotation(QQuaternion::fromRotationMatrix(r));
            node.set_scale(scale);
            return;
        }
        if (n.translation.size() == 3)
            node.set_position(
                QVector3D(float(n.translation[0]), float(n.translation[1]), float(n.translation[2])));
        // QQuaternion's constructor wants the scalar first, so element 3 leads: {0, 0, 0, 1}
        // becomes the identity.
        if (n.rotation.size() == 4) // glTF stores x, y, z, w
            node.set_rotation(QQuaternion(float(n.rotation[3]), float(n.rotation[0]), float(n.rotation[1]),
                                          float(n.rotation[2])));
        if (n.scale.size() == 3)
            node.set_scale(QVector3D(float(n.scale[0]), float(n.scale[1]), float(n.scale[2])));
    }

    // Primitives that read the same accessors share one mesh, whichever glTF mesh they are in.
    std::shared_ptr<const Mesh> mesh_for(int mesh, int primitive) {
        const tinygltf::Primitive& p = m_model.meshes[size_t(mesh)].primitives[size_t(primitive)];
        const auto attribute = [&p](const char* name) {
            const auto it = p.attributes.find(name);
            return it == p.attributes.end() ? -1 : it->second;
        };
        // The material is not part of the key, since it is set on the node: one shape in two
        // colours is still one mesh.
        const std::array<int, 4> key{attribute("POSITION"), attribute("NORMAL"), p.indices, p.mode};
        if (const auto it = m_meshes.find(key); it != m_meshes.end())
            return it->second;
        auto made = make_mesh(m_model, p);
        // A nullptr is stored as well, so an unusable primitive is not read again for each node
        // that names it.
        m_meshes[key] = made;
        return made;
    }

    // Nodes with the same index get the same Material object, so a change made through the
    // returned pointer reaches them all. An absent or out-of-range index leads to the default
    // material.
    std::shared_ptr<Material> material_for(int index) {
        if (const auto it = m_materials.find(index); it != m_materials.end())
            return it->second;
        std::shared_ptr<Material> made;
        if (index >= 0 && size_t(index) < m_model.materials.size()) {
            made = make_material(m_model.materials[size_t(index)]);
        } else {
            // glTF's default material.
            made = std::make_shared<Material>();
            made->metallic = 1.0f;
            made->roughness = 1.0f;
        }
        m_materials[index] = made;
        return made;
    }

    const Model& m_model;
    std::set<int> m_visited;
    bool m_too_deep = false;
    std::map<std::array<int, 4>, std::shared_ptr<const Mesh>> m_meshes;
    std::map<int, std::shared_ptr<Material>> m_materials;
};

} // namespace

namespace GltfLoader {

// The generated models are a few hundred kilobytes; nothing real comes near this.
constexpr qint64 MAX_FILE_BYTES = 64 * 1024 * 1024;

std::unique_ptr<SceneNode> load_glb(const QByteArray& bytes) {
    if (bytes.size() < 12 || !bytes.startsWith("glTF"))
        return nullptr;
    // Has to come before the parse, so that text nested too deeply never reaches tinygltf.
    if (!JsonNesting::within(json_chunk(bytes), MAX_JSON_DEPTH)) {
        Log::warning(
            render_log(),
            QStringLiteral("GltfLoader: the model's description nests deeper than %1 levels; it is refused")
                .arg(MAX_JSON_DEPTH));
        return nullptr;
    }
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(&skip_image, nullptr);
    Model model;
    std::string error, warning;
    try {
        if (!loader.LoadBinaryFromMemory(&model, &error, &warning,
                                         reinterpret_cast<const unsigned char*>(bytes.constData()),
                                         unsigned(bytes.size())))
            return nullptr;
        // Building stays inside the try block, so an exception thrown while the tree is made also
        // ends as nullptr.
        return Builder(model).build();
    } catch (const std::exception&) {
        return nullptr; // the JSON library may throw on malformed input
    }
}

std::unique_ptr<SceneNode> load_file(const QString& path) {
    // An empty path gives nullptr without a warning, unlike a file that fails.
    if (path.isEmpty())
        return nullptr;
    const FileRead::Result file = FileRead::read(path, MAX_FILE_BYTES);
    if (!file.ok()) {
        Log::warning(render_log(),
                     QStringLiteral("GltfLoader: %1 cannot be read (%2); a placeholder stands in")
                         .arg(path, file.error));
        return nullptr;
    }
    std::unique_ptr<SceneNode> model = load_glb(file.bytes);
    // A file that parses but holds no geometry would leave nothing visible at all.
    if (!model || !model->subtree_bounds()) {
        // A model refused for its depth has already logged the reason in load_glb or build(); this
        // second message adds the path.
        Log::warning(
            render_log(),
            QStringLiteral("GltfLoader: %1 holds no usable model; a placeholder stands in").arg(path));
        return nullptr;
    }
    return model;
}

} // namespace GltfLoader
