/*
 * Turns a tree of SceneNodes into the bytes of a binary glTF. Writer walks the tree depth first
 * and appends nodes, meshes, materials and accessors to one tinygltf model, where they refer to
 * each other by index, with all geometry in a single buffer. Maps keyed by address remember what
 * has been written, so the tree must stay alive and unchanged during the walk. The extensions in
 * use are gathered as materials are written and listed afterwards, just before tinygltf serialises
 * the model.
 */
#include "render/gltf_writer.h"

#include "render/color_math.h"
#include "render/tiny_gltf_config.h"

#include <cstring>
#include <map>
#include <set>
#include <sstream>

namespace {

class Writer {
public:
    // Buffer 0 and scene 0 must exist from the start, because accessor() and write() index them
    // without a check.
    Writer() {
        m_model.asset.version = "2.0";
        m_model.asset.generator = "Orlamund";
        m_model.buffers.emplace_back();
        m_model.scenes.emplace_back();
        m_model.defaultScene = 0;
    }

    // The root's own name, transform and mesh are not written. That mirrors load_glb, which puts
    // an unnamed holder above the scene's roots.
    QByteArray write(const SceneNode& root) {
        for (const auto& child : root.children())
            m_model.scenes[0].nodes.push_back(add_node(*child));
        // Must follow the walk, since material_index() fills the set on the way.
        for (const std::string& ext : m_extensions)
            m_model.extensionsUsed.push_back(ext);
        tinygltf::TinyGLTF gltf;
        std::ostringstream out;
        // The two flags turn indented JSON off and the binary container on. A failure gives an
        // empty array.
        if (!gltf.WriteGltfSceneToStream(&m_model, out, false, true))
            return {};
        const std::string bytes = out.str();
        return QByteArray(bytes.data(), qsizetype(bytes.size()));
    }

private:
    int add_node(const SceneNode& node) {
        tinygltf::Node n;
        n.name = node.name().toStdString();
        const QVector3D& p = node.position();
        const QQuaternion& q = node.rotation();
        const QVector3D& s = node.scale();
        // Each part of the transform is written when it differs from glTF's default of no
        // translation, no rotation and scale 1. The loader leaves a missing part at the node's own
        // default.
        if (!p.isNull())
            n.translation = {p.x(), p.y(), p.z()};
        if (!q.isIdentity())
            n.rotation = {q.x(), q.y(), q.z(), q.scalar()};
        if (s != QVector3D(1.0f, 1.0f, 1.0f))
            n.scale = {s.x(), s.y(), s.z()};
        // A mesh without indices is left out, but its node is still written and keeps its name,
        // transform and children.
        if (node.mesh() && !node.mesh()->indices().empty())
            n.mesh = mesh_index(*node.mesh(), node.material().get());
        // The node is stored before its children, so a parent, its child and its grandchild get 0,
        // 1 and 2. The recursion can reallocate the vector, so the parent is looked up by index
        // after each call; a reference kept across it would dangle.
        const auto index = int(m_model.nodes.size());
        m_model.nodes.push_back(n);
        for (const auto& child : node.children()) {
            const int c = add_node(*child);
            m_model.nodes[size_t(index)].children.push_back(c);
        }
        return index;
    }

    // glTF ties a material to each primitive; primitives of one mesh with different materials
    // still share its accessors, so the geometry is stored once.
    int mesh_index(const Mesh& mesh, const Material* material) {
        // One mesh used with two materials makes two keys, and so two glTF meshes over a single
        // set of accessors. A null material is a key of its own.
        const auto key = std::make_pair(&mesh, material);
        if (const auto it = m_meshes.find(key); it != m_meshes.end())
            return it->second;
        // The reference stays valid while the map grows, because std::map does not move its
        // elements.
        const Geometry& g = geometry(mesh);
        tinygltf::Primitive primitive;
        primitive.mode = TINYGLTF_MODE_TRIANGLES;
        primitive.attributes["POSITION"] = g.positions;
        primitive.attributes["NORMAL"] = g.normals;
        if (g.uvs >= 0)
            primitive.attributes["TEXCOORD_0"] = g.uvs;
        primitive.indices = g.indices;
        // -1 leaves the primitive without a material, which the loader reads as glTF's default
        // one.
        primitive.material = material ? material_index(*material) : -1;
        tinygltf::Mesh m;
        m.primitives.push_back(primitive);
        m_model.meshes.push_back(m);
        const int index = int(m_model.meshes.size()) - 1;
        m_meshes[key] = index;
        return index;
    }

    // Holds indices into the model's accessors, with -1 for absent texture coordinates.
    struct Geometry {
        int positions, normals, indices;
        int uvs = -1; // only for meshes with texture coordinates other than (0, 0)
    };

    const Geometry& geometry(const Mesh& mesh) {
        if (const auto it = m_geometry.find(&mesh); it != m_geometry.end())
            return it->second;
        std::vector<float> positions, normals, uvs;
        bool mapped = false;
        for (const MeshVertex& v : mesh.vertices()) {
            positions.insert(positions.end(), {v.position.x(), v.position.y(), v.position.z()});
            normals.insert(normals.end(), {v.normal.x(), v.normal.y(), v.normal.z()});
            uvs.insert(uvs.end(), {v.uv.x(), v.uv.y()});
            // One vertex with coordinates other than (0, 0) is enough to have the whole set
            // written.
            mapped = mapped || !v.uv.isNull();
        }
        const Aabb& b = mesh.bounds();
        // Braces evaluate their items from left to right, so the data enters the buffer as
        // positions, normals, indices, then coordinates. glTF requires minimum and maximum for
        // positions, so the bounds go with those; the other accessors pass none.
        const Geometry g{accessor(positions, TINYGLTF_TYPE_VEC3, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                  TINYGLTF_TARGET_ARRAY_BUFFER, {b.min.x(), b.min.y(), b.min.z()},
                                  {b.max.x(), b.max.y(), b.max.z()}),
                         accessor(normals, TINYGLTF_TYPE_VEC3, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                  TINYGLTF_TARGET_ARRAY_BUFFER, {}, {}),
                         accessor(mesh.indices(), TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT,
                                  TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER, {}, {}),
                         mapped ? accessor(uvs, TINYGLTF_TYPE_VEC2, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                           TINYGLTF_TARGET_ARRAY_BUFFER, {}, {})
                                : -1};
        return m_geometry.emplace(&mesh, g).first->second;
    }

    template <class T>
    int accessor(const std::vector<T>& values, int type, int component, int target, std::vector<double> min,
                 std::vector<double> max) {
        std::vector<unsigned char>& data = m_model.buffers[0].data;
        tinygltf::BufferView view;
        view.buffer = 0;
        // The offset is taken before the buffer grows, and the length leaves out the padding added
        // further down.
        view.byteOffset = data.size();
        view.byteLength = values.size() * sizeof(T);
        view.target = target;
        data.resize(data.size() + view.byteLength);
        std::memcpy(data.data() + view.byteOffset, values.data(), view.byteLength);
        // Every view starts on a four-byte boundary, as the format asks.
        data.resize((data.size() + 3) & ~size_t(3));
        m_model.bufferViews.push_back(view);

        tinygltf::Accessor a;
        a.bufferView = int(m_model.bufferViews.size()) - 1;
        a.componentType = component;
        a.type = type;
        // Counts elements, not numbers: 24 floats of type VEC3 are 8 elements.
        a.count = values.size() / size_t(tinygltf::GetNumComponentsInType(uint32_t(type)));
        a.minValues = std::move(min);
        a.maxValues = std::move(max);
        m_model.accessors.push_back(a);
        return int(m_model.accessors.size()) - 1;
    }

    // The inverse of the loader's srgb_from_linear, as glTF wants its colour factors linear. Alpha
    // is not converted; material_index() appends it as it is.
    static std::vector<double> linear(const QColor& c) {
        const QVector3D l = ColorMath::linear_rgb(c);
        return {l.x(), l.y(), l.z()};
    }

    int material_index(const Material& material) {
        if (const auto it = m_materials.find(&material); it != m_materials.end())
            return it->second;
        tinygltf::Material m;
        m.name = material.name.toStdString();
        std::vector<double> base = linear(material.albedo);
        base.push_back(material.albedo.alphaF());
        m.pbrMetallicRoughness.baseColorFactor = base;
        m.pbrMetallicRoughness.metallicFactor = material.metallic;
        m.pbrMetallicRoughness.roughnessFactor = material.roughness;
        m.doubleSided = material.double_sided;
        // Additive also becomes BLEND, since glTF has no such mode; the extra "additive" below
        // lets the loader tell them apart.
        m.alphaMode = material.blend == BlendMode::Opaque ? "OPAQUE" : "BLEND";
        // A black emission is not written, nor is its energy. An energy of 1 needs no extension,
        // being the value assumed without it.
        if (material.emission != QColor(0, 0, 0)) {
            m.emissiveFactor = linear(material.emission);
            if (material.emission_energy != 1.0f) {
                tinygltf::Value::Object strength{
                    {"emissiveStrength", tinygltf::Value(double(material.emission_energy))}};
                m.extensions["KHR_materials_emissive_strength"] = tinygltf::Value(strength);
                m_extensions.insert("KHR_materials_emissive_strength");
            }
        }
        // The object is empty because the presence of the extension is the whole message; the
        // loader tests just for that.
        if (material.unshaded) {
            m.extensions["KHR_materials_unlit"] = tinygltf::Value(tinygltf::Value::Object{});
            m_extensions.insert("KHR_materials_unlit");
        }
        // Extras are written for additive blending and for a material that casts no shadow;
        // otherwise the field stays unset.
        tinygltf::Value::Object extras;
        if (material.blend == BlendMode::Additive)
            extras["additive"] = tinygltf::Value(true);
        if (!material.cast_shadow)
            extras["cast_shadow"] = tinygltf::Value(false);
        if (!extras.empty())
            m.extras = tinygltf::Value(extras);
        m_model.materials.push_back(m);
        const int index = int(m_model.materials.size()) - 1;
        m_materials[&material] = index;
        return index;
    }

    tinygltf::Model m_model;
    std::map<std::pair<const Mesh*, const Material*>, int> m_meshes;
    std::map<const Mesh*, Geometry> m_geometry;
    std::map<const Material*, int> m_materials;
    // A set, so an extension used by many materials is listed once.
    std::set<std::string> m_extensions;
};

} // namespace

namespace GltfWriter {

// A new Writer for each call, so no index or address carries over from an earlier tree.
QByteArray to_glb(const SceneNode& root) { return Writer().write(root); }

} // namespace GltfWriter
