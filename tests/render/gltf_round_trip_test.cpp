/*
 * Writes scene trees as binary glTF, reads them back and compares them, then gives the loader
 * files that it must complete, load in part or refuse. The round trip runs from fixture() through
 * GltfWriter and GltfLoader to expect_same_tree(). Other inputs are made without the writer, as a
 * tinygltf model passed through glb_of() or as plain JSON wrapped by glb_of_json(), or are damaged
 * copies of the writer's output. Where a file must be refused the tests expect null, and some also
 * look for the warning on stderr.
 */
#include "render/gltf_loader.h"
#include "render/gltf_writer.h"
#include "render/mesh_shapes.h"
#include "render/tiny_gltf_config.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sstream>

namespace {

std::shared_ptr<Material> material(const QString& name) {
    auto m = std::make_shared<Material>();
    m->name = name;
    return m;
}

// Base and Glass share one mesh; the Mount group is turned and scaled.
std::unique_ptr<SceneNode> fixture() {
    // Root holds Base and Mount, Mount holds Rotor and Glass, and Rotor holds Beam, so the tree
    // has three levels below the root and a node with several children on two of them.
    auto root = std::make_unique<SceneNode>();
    const auto box = MeshShapes::box({0.03f, 0.006f, 0.06f});

    auto metal = material("anodized");
    metal->albedo = QColor(26, 26, 31);
    metal->metallic = 0.35f;
    metal->roughness = 0.42f;
    auto glow = material("aperture");
    glow->emission = QColor(150, 70, 255);
    // The emissive factor of core glTF ends at 1, so an energy of 9 comes back only if the
    // strength is kept apart from the colour.
    glow->emission_energy = 9.0f;
    glow->cast_shadow = false;
    auto glass = material("glass");
    glass->albedo = QColor(200, 225, 255, 70);
    glass->blend = BlendMode::Alpha;
    glass->double_sided = true;
    auto beam = material("beam");
    beam->unshaded = true;
    // Core glTF has no additive blend mode, just as it has no shadow flag, so these values need a
    // place of their own in the file.
    beam->blend = BlendMode::Additive;

    SceneNode* base = root->add_child(std::make_unique<SceneNode>(QStringLiteral("Base")));
    base->set_mesh(box);
    base->set_material(metal);
    base->set_position({0, 0.003f, 0});
    SceneNode* mount = root->add_child(std::make_unique<SceneNode>(QStringLiteral("Mount")));
    mount->set_position({0.01f, 0.1f, -0.02f});
    mount->set_rotation_degrees({0, 30, 0});
    mount->set_scale({1, 2, 1});
    SceneNode* rotor = mount->add_child(std::make_unique<SceneNode>(QStringLiteral("Rotor")));
    rotor->set_mesh(MeshShapes::cylinder(0.0127f, 0.002f, 48));
    rotor->set_material(glow);
    rotor->set_rotation_degrees({0, 0, -90});
    SceneNode* pane = mount->add_child(std::make_unique<SceneNode>(QStringLiteral("Glass")));
    pane->set_mesh(box);
    pane->set_material(glass);
    SceneNode* ray = rotor->add_child(std::make_unique<SceneNode>(QStringLiteral("Beam")));
    ray->set_mesh(MeshShapes::cylinder(0.001f, 0.1f, 12));
    ray->set_material(beam);
    return root;
}

// The elements are stored column by column, so a failure at element 12, 13 or 14 is in the x, y or
// z of the translation.
void expect_same_matrix(const QMatrix4x4& a, const QMatrix4x4& b) {
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(a.constData()[i], b.constData()[i], 1e-5f) << "element " << i;
}

// glTF keeps colour factors as linear floats, so the way there and back to 8 bits may be off by
// one step.
void expect_same_colour(const QColor& a, const QColor& b) {
    EXPECT_NEAR(a.red(), b.red(), 1);
    EXPECT_NEAR(a.green(), b.green(), 1);
    EXPECT_NEAR(a.blue(), b.blue(), 1);
    EXPECT_NEAR(a.alpha(), b.alpha(), 1);
}

// The traces of the nested calls add up to the path from the root to the node that differs. A
// failed ASSERT leaves only the current call, so the node's siblings are still compared.
void expect_same_tree(const SceneNode& a, const SceneNode& b) {
    SCOPED_TRACE(a.name().toStdString());
    EXPECT_EQ(a.name(), b.name());
    expect_same_matrix(a.local_transform(), b.local_transform());
    ASSERT_EQ(bool(a.mesh()), bool(b.mesh()));
    if (a.mesh()) {
        EXPECT_EQ(a.mesh()->triangle_count(), b.mesh()->triangle_count());
        EXPECT_EQ(a.mesh()->bounds().size(), b.mesh()->bounds().size());
        // Needs a material on both sides wherever there is a mesh, as in fixture().
        const Material& ma = *a.material();
        const Material& mb = *b.material();
        EXPECT_EQ(ma.name, mb.name);
        expect_same_colour(ma.albedo, mb.albedo);
        expect_same_colour(ma.emission, mb.emission);
        EXPECT_FLOAT_EQ(ma.emission_energy, mb.emission_energy);
        EXPECT_FLOAT_EQ(ma.metallic, mb.metallic);
        EXPECT_FLOAT_EQ(ma.roughness, mb.roughness);
        EXPECT_EQ(ma.blend, mb.blend);
        EXPECT_EQ(ma.unshaded, mb.unshaded);
        EXPECT_EQ(ma.double_sided, mb.double_sided);
        EXPECT_EQ(ma.cast_shadow, mb.cast_shadow);
    }
    ASSERT_EQ(a.children().size(), b.children().size());
    for (size_t i = 0; i < a.children().size(); ++i)
        expect_same_tree(*a.children()[i], *b.children()[i]);
}

// One triangle without normals, as tinygltf itself makes it; `nodes` nodes, the first the
// scene's root, none of them yet holding the mesh.
tinygltf::Model triangle_model(int nodes) {
    // The count of nodes must be at least 1, since the scene names node 0 as its root.
    tinygltf::Model model;
    const float positions[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    model.buffers.emplace_back();
    model.buffers[0].data.assign(reinterpret_cast<const unsigned char*>(positions),
                                 reinterpret_cast<const unsigned char*>(positions) + sizeof positions);
    tinygltf::BufferView view;
    view.buffer = 0;
    // Three corners of three 4-byte floats, 36 bytes.
    view.byteLength = sizeof positions;
    model.bufferViews.push_back(view);
    tinygltf::Accessor accessor;
    accessor.bufferView = 0;
    accessor.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
    accessor.type = TINYGLTF_TYPE_VEC3;
    accessor.count = 3;
    // glTF demands min and max for positions; these are the corners of the box around the
    // triangle.
    accessor.minValues = {0, 0, 0};
    accessor.maxValues = {1, 1, 0};
    model.accessors.push_back(accessor);
    tinygltf::Primitive primitive;
    primitive.attributes["POSITION"] = 0;
    primitive.mode = TINYGLTF_MODE_TRIANGLES;
    model.meshes.emplace_back();
    model.meshes[0].primitives.push_back(primitive);
    model.nodes.resize(size_t(nodes));
    model.scenes.emplace_back();
    model.scenes[0].nodes = {0};
    model.asset.version = "2.0";
    return model;
}

QByteArray glb_of(tinygltf::Model& model) {
    std::ostringstream out;
    // The last two arguments ask for compact JSON and for the binary container.
    tinygltf::TinyGLTF().WriteGltfSceneToStream(&model, out, false, true);
    return QByteArray::fromStdString(out.str());
}

QByteArray triangle_without_normals(const QMatrix4x4& node_matrix) {
    tinygltf::Model model = triangle_model(1);
    tinygltf::Node& node = model.nodes[0];
    node.name = "Triangle";
    node.mesh = 0;
    // QMatrix4x4 and glTF both store matrices by columns, so the 16 values are copied as they
    // stand.
    node.matrix.assign(node_matrix.constData(), node_matrix.constData() + 16);
    return glb_of(model);
}

// A binary glTF of one JSON chunk and no binary one.
QByteArray glb_of_json(QByteArray json) {
    // Chunks must end on a multiple of 4 bytes, and JSON is padded with spaces: 30 bytes become
    // 32.
    while (json.size() % 4)
        json += ' ';
    // Binary glTF stores its numbers low byte first, so word(2) is 02 00 00 00 on any machine.
    const auto word = [](quint32 value) {
        QByteArray out(4, '\0');
        for (int i = 0; i < 4; ++i)
            out[i] = char((value >> (8 * i)) & 0xff);
        return out;
    };
    // The total length counts the 12 bytes of the file header and the 8 of the chunk header, hence
    // 20 on top of the JSON.
    return "glTF" + word(2) + word(quint32(20 + json.size())) + word(quint32(json.size())) + "JSON" + json;
}

// `length` nodes, each the only child of the one before; the last holds a triangle.
QByteArray chain_of_nodes(int length) {
    tinygltf::Model model = triangle_model(length);
    // With a length of 3, node 0 gets child 1 and node 1 gets child 2; the last node stays
    // childless.
    for (int i = 0; i + 1 < length; ++i)
        model.nodes[size_t(i)].children = {i + 1};
    model.nodes.back().mesh = 0;
    return glb_of(model);
}

// Counts steps, not nodes, and follows first children only, which is enough for a chain. It loops
// instead of recursing, so its own stack use does not grow with the depth.
int depth_of(const SceneNode& node) {
    int depth = 0;
    for (const SceneNode* n = &node; !n->children().empty(); n = n->children().front().get())
        ++depth;
    return depth;
}

} // namespace

TEST(GltfRoundTrip, NamesHierarchyTransformsAndMaterialsSurvive) {
    const auto original = fixture();
    const QByteArray glb = GltfWriter::to_glb(*original);
    ASSERT_TRUE(glb.startsWith("glTF"));
    const auto loaded = GltfLoader::load_glb(glb);
    ASSERT_NE(loaded, nullptr);
    expect_same_tree(*original, *loaded);
    // The shared mesh is written once and comes back shared.
    EXPECT_EQ(loaded->find(u"Base")->mesh(), loaded->find(u"Glass")->mesh());
    // Without this, a loader that gave every node the same mesh would pass the check above.
    EXPECT_NE(loaded->find(u"Base")->mesh(), loaded->find(u"Rotor")->mesh());
}

TEST(GltfRoundTrip, TextureCoordinatesSurviveAndMeshesWithoutThemStayWithout) {
    SceneNode root;
    auto screen = std::make_unique<SceneNode>(QStringLiteral("Screen"));
    screen->set_mesh(MeshShapes::rectangle({0.006f, 0.012f}));
    root.add_child(std::move(screen));
    auto bare = std::make_unique<SceneNode>(QStringLiteral("Bare"));
    // The vertices give only a position and a normal, so their texture coordinates stay null.
    bare->set_mesh(std::make_shared<const Mesh>(
        std::vector<MeshVertex>{{{0, 0, 0}, {0, 0, 1}}, {{1, 0, 0}, {0, 0, 1}}, {{0, 1, 0}, {0, 0, 1}}},
        std::vector<quint32>{0, 1, 2}));
    root.add_child(std::move(bare));
    const QByteArray glb = GltfWriter::to_glb(root);
    EXPECT_TRUE(glb.contains("TEXCOORD_0"));
    const auto loaded = GltfLoader::load_glb(glb);
    ASSERT_NE(loaded, nullptr);
    const auto& original = root.find(u"Screen")->mesh()->vertices();
    const auto& back = loaded->find(u"Screen")->mesh()->vertices();
    ASSERT_EQ(back.size(), original.size());
    for (size_t i = 0; i < back.size(); ++i)
        EXPECT_EQ(back[i].uv, original[i].uv) << i;
    for (const MeshVertex& v : loaded->find(u"Bare")->mesh()->vertices())
        EXPECT_TRUE(v.uv.isNull());
    // Only the mapped mesh writes coordinates.
    EXPECT_EQ(glb.count("TEXCOORD_0"), 1);
}

TEST(GltfRoundTrip, LoadsFromAFileReadWhole) {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("model.glb")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GltfWriter::to_glb(*fixture()));
    // Closing flushes the buffered bytes; the loader opens the file by name and would otherwise
    // find it incomplete.
    file.close();
    const auto loaded = GltfLoader::load_file(file.fileName());
    ASSERT_NE(loaded, nullptr);
    EXPECT_NE(loaded->find(u"Rotor"), nullptr);
}

// A model that is missing, broken or empty leaves a placeholder in the scene, and the log says
// which file it was.
TEST(GltfRoundTrip, FilesThatGiveNoModelAreNamedInTheLog) {
    QTemporaryDir dir;
    const auto write = [&dir](const char* name, const QByteArray& bytes) {
        QFile file(dir.filePath(QLatin1String(name)));
        // ASSERT_TRUE cannot be used here: it returns without a value, and this lambda returns the
        // file's name.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    SceneNode empty(QStringLiteral("Nothing"));
    // The cut file ends after the magic and the version. Its size is given as 8 because the bytes
    // hold zeros, at which a C string would end.
    const QString files[] = {dir.filePath(QStringLiteral("missing.glb")),
                             write("cut.glb", QByteArray("glTF\x02\0\0\0", 8)),
                             write("empty.glb", GltfWriter::to_glb(empty))};
    for (const QString& path : files) {
        SCOPED_TRACE(path.toStdString());
        // GoogleTest allows one stderr capture at a time, so each round fetches its own before the
        // next begins.
        testing::internal::CaptureStderr();
        EXPECT_EQ(GltfLoader::load_file(path), nullptr);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("GltfLoader: " + path.toStdString()), std::string::npos) << log;
    }
}

TEST(GltfLoader, ComputesMissingNormalsAndSplitsNodeMatrices) {
    // Points are scaled first, then turned, then moved, the order in which a node's separate
    // scale, rotation and position combine.
    QMatrix4x4 m;
    m.translate(0.5f, 0.1f, 0);
    m.rotate(90, 0, 1, 0);
    m.scale(2, 2, 2);
    const auto loaded = GltfLoader::load_glb(triangle_without_normals(m));
    ASSERT_NE(loaded, nullptr);
    const SceneNode* triangle = loaded->find(u"Triangle");
    ASSERT_NE(triangle, nullptr);
    // The corners run counterclockwise in the xy plane, which gives +z. Normals stay in the mesh's
    // own space; with the node's quarter turn about y applied they would point along +x.
    for (const MeshVertex& v : triangle->mesh()->vertices())
        EXPECT_NEAR(v.normal.z(), 1.0f, 1e-5f);
    expect_same_matrix(triangle->local_transform(), m);
    EXPECT_NEAR(triangle->scale().x(), 2.0f, 1e-5f);
    EXPECT_EQ(triangle->material()->metallic, 1.0f); // glTF's default material
}

TEST(GltfLoader, AnythingButAModelGivesNothing) {
    const QByteArray glb = GltfWriter::to_glb(*fixture());
    QByteArray lying_length = glb;
    // The length starts at byte 8, low byte first. As a multiple of 4 its low byte is at most
    // 0xfc, so 0xff always makes it larger.
    lying_length[8] = char(0xff); // total length in the header larger than the file
    QByteArray bad_json = glb;
    bad_json.replace("\"nodes\"", "\"nodez\"");
    bad_json.replace("\"accessors\":[{", "\"accessors\":[{]");
    // In the cut files the header still states the full length. 12 bytes are the file header
    // alone; 40 add a chunk header and 20 bytes of JSON.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"text", QByteArray("solid cube\nfacet normal 0 0 1\n")},
        {"glTF JSON instead of binary", QByteArray(R"({"asset":{"version":"2.0"}})")},
        {"header only", glb.left(12)},
        {"truncated in the JSON chunk", glb.left(40)},
        {"truncated in the binary chunk", glb.left(glb.size() - 100)},
        {"one byte short", glb.left(glb.size() - 1)},
        {"length field lies", lying_length},
        {"broken JSON", bad_json},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GltfLoader::load_glb(c.bytes), nullptr) << c.what;
}

TEST(GltfLoader, AccessorsPointingOutsideTheirBufferDropOnlyThatMesh) {
    QByteArray glb = GltfWriter::to_glb(*fixture());
    // Claim more vertices than the box's views hold (same length, so the file stays well formed).
    glb.replace("\"count\":24,", "\"count\":99,");
    // At 12 bytes a position, 24 vertices take 288 bytes and 99 would take 1188.
    const auto loaded = GltfLoader::load_glb(glb);
    // Proves that the replacement found its text; if the writer formatted its JSON differently,
    // the file would be unharmed and the test would show nothing.
    ASSERT_TRUE(glb.contains("\"count\":99,"));
    ASSERT_NE(loaded, nullptr);
    {
        // The node itself must survive without its mesh, since find() still has to return it.
        EXPECT_EQ(loaded->find(u"Base")->mesh(), nullptr);
        EXPECT_NE(loaded->find(u"Rotor")->mesh(), nullptr);
    }
}

// Crafted files that would overflow the stack: of the parser (nested JSON) or of every walk over
// the node tree (a chain of nodes). Both are refused with a warning; ordinary nesting loads.
TEST(GltfLoader, NestingTooDeepForTheStackIsRefused) {
    // The brackets are balanced, so depth is the only thing wrong with the JSON built from them.
    const QByteArray deep(200000, '[');
    const QByteArray shut(200000, ']');
    const struct {
        const char* what;
        QByteArray bytes;
        const char* warning;
    } refused[] = {
        {"a chain of 100000 nodes", chain_of_nodes(100000), "nests nodes deeper than 64 levels"},
        {"extras nested 200000 deep",
         glb_of_json(R"({"asset":{"version":"2.0"},"extras":)" + deep + shut + "}"),
         "description nests deeper than 64 levels"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        testing::internal::CaptureStderr();
        EXPECT_EQ(GltfLoader::load_glb(c.bytes), nullptr);
        const std::string log = testing::internal::GetCapturedStderr();
        // Null alone could come from any other fault in the file; the text shows that the depth
        // was the reason.
        EXPECT_NE(log.find(c.warning), std::string::npos) << log;
    }
    const auto chain = GltfLoader::load_glb(chain_of_nodes(40));
    ASSERT_NE(chain, nullptr);
    // 40 steps for 40 nodes: the loaded root stands above the first node of the chain.
    EXPECT_EQ(depth_of(*chain), 40);
    // Brackets inside strings are text, not nesting.
    EXPECT_NE(GltfLoader::load_glb(glb_of_json(R"({"asset":{"version":"2.0","generator":")" + deep +
                                               R"("},"nodes":[{"name":"n"}],"scenes":[{"nodes":[0]}]})")),
              nullptr);
}
