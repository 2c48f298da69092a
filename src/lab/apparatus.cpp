/*
 * Keeps an apparatus's parameters and its 3D presence in step. A parameter change is coerced,
 * stored, shown through refresh_visual() and only then announced. The root node is owned here
 * until enter_scene() moves it into the scene tree; from then on the plain pointers to it and its
 * children are valid only while the tree lives. The node's destructor and the apparatus's
 * destructor each cut the link to the other, so either side may go first. Selection, hover and yaw
 * are stored apart from the nodes, and selection and hover set before scene entry are picked up
 * when the highlight and label are made.
 */
#include "lab/apparatus.h"

#include "engine/orvane_types.h"
#include "lab/lab_log.h"
#include "platform/log.h"
#include "render/label_node.h"
#include "render/material.h"
#include "render/mesh_shapes.h"
#include "render/model_library.h"
#include "render/scene_node.h"
#include "ui/layout/layout.h"
#include "ui/theme/palette.h"
#include "ui/theme/theme_builder.h"

#include <QQuaternion>
#include <algorithm>

// The apparatus's own node. It carries the back-reference that picking follows, and tells the
// apparatus when the scene tree destroys it first.
class Apparatus::Node final : public SceneNode {
public:
    explicit Node(Apparatus* owner) : SceneNode(QStringLiteral("Apparatus")), owner(owner) {}
    ~Node() override {
        // The owner is null when the apparatus is itself being destroyed; calling back then would
        // reach an object already on its way out.
        if (owner)
            owner->forget_scene();
    }
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    Apparatus* owner;
};

namespace {

// A post-mounted circular optic in one dark metal, facing along x at beam height.
std::unique_ptr<SceneNode> make_placeholder(double beam_height) {
    auto metal = std::make_shared<Material>();
    metal->albedo = QColor::fromRgbF(0.12f, 0.12f, 0.16f);
    metal->metallic = 0.8f;
    metal->roughness = 0.4f;

    auto placeholder = std::make_unique<SceneNode>(QStringLiteral("Placeholder"));
    auto optic = std::make_unique<SceneNode>(QStringLiteral("Optic"));
    optic->set_mesh(MeshShapes::cylinder(0.0254f, 0.006f));
    optic->set_material(metal);
    optic->set_position({0.0f, float(beam_height), 0.0f});
    optic->set_rotation(QQuaternion::fromAxisAndAngle(0.0f, 0.0f, 1.0f, 90.0f)); // axis y → x
    placeholder->add_child(std::move(optic));

    // From 0.022 m above the table to 0.003 m below the beam axis.
    const double post_length = beam_height - 0.025;
    auto post = std::make_unique<SceneNode>(QStringLiteral("Post"));
    post->set_mesh(MeshShapes::cylinder(0.006f, float(post_length)));
    post->set_material(metal);
    // The node sits at the post's middle. At a beam height of 0.1 the post is 0.075 long and
    // centred at 0.0595, so it runs from 0.022 to 0.097.
    post->set_position({0.0f, float(beam_height - post_length / 2.0 - 0.003), 0.0f});
    placeholder->add_child(std::move(post));
    return placeholder;
}

std::shared_ptr<Material> highlight_material() {
    auto m = std::make_shared<Material>();
    QColor pink = Palette::PINK;
    pink.setAlphaF(0.18f);
    m->albedo = pink;
    m->unshaded = true;
    m->blend = BlendMode::Alpha;
    m->double_sided = true;
    m->cast_shadow = false;
    return m;
}

// The named parameter of a list, const or not, or nullptr.
template <class List>
auto find_named(List& params, const QString& name) -> decltype(&params.front()) {
    // The return type follows the list's constness: a const list gives a pointer to const. The
    // decltype is not evaluated, so an empty list is fine.
    const auto it =
        std::find_if(params.begin(), params.end(), [&name](const NamedParam& p) { return p.name == name; });
    return it == params.end() ? nullptr : &*it;
}

// QVariant's own comparison converts between number types, so an int 1 equals a double 1.0.
// Comparing the types first makes such a change count as one.
bool exactly_equal(const QVariant& a, const QVariant& b) { return a.metaType() == b.metaType() && a == b; }

} // namespace

// Works on a copy, so the shared context stays as it was for the next apparatus. An override
// counts once it is set, even to an empty string or list.
LabContext LabContext::merged(const ContextOverrides& overrides) const {
    LabContext c = *this;
    if (overrides.pol)
        c.pol = *overrides.pol;
    if (overrides.path)
        c.path = *overrides.path;
    if (overrides.live)
        c.live = *overrides.live;
    if (overrides.wavelength)
        c.wavelength = *overrides.wavelength;
    if (overrides.extra_alive)
        c.extra_alive = *overrides.extra_alive;
    return c;
}

// m_owned_root is declared before m_root and so is initialized first; swapping the two members
// would read the pointer too early.
Apparatus::Apparatus(QObject* parent)
    : QObject(parent), m_owned_root(std::make_unique<Node>(this)), m_root(m_owned_root.get()) {}

Apparatus::~Apparatus() {
    if (!m_root)
        return; // the scene tree went first
    // Must come before the node dies, or its destructor would call forget_scene() on this
    // half-destroyed object. Without a parent the node is still held by m_owned_root and goes with
    // the members.
    m_root->owner = nullptr;
    if (SceneNode* parent = m_root->parent())
        parent->take_child(m_root); // the node dies here, out of the tree
}

// All these nodes sit under the root and die with it, so every pointer is cleared together.
// m_entered stays true: the scene part is not built a second time.
void Apparatus::forget_scene() {
    m_root = nullptr;
    m_model_root = nullptr;
    m_pick_body = nullptr;
    m_highlight = nullptr;
    m_label = nullptr;
}

std::string Apparatus::lost_label() const { return std::string(orvane::LOST_PREFIX) + label.toStdString(); }

// --- Parameters ---

const ParamSpec* Apparatus::param_spec(const QString& name) const {
    const NamedParam* p = find_named(m_params, name);
    return p ? &p->spec : nullptr;
}

// Neither branch moves existing elements: one assigns in place, the other appends to a deque.
// Pointers from param_spec() therefore survive.
void Apparatus::add_param(const QString& name, const ParamSpec& spec) {
    if (NamedParam* existing = find_named(m_params, name))
        existing->spec = spec;
    else
        m_params.push_back({name, spec});
}

void Apparatus::remove_params_from(const QString& name) {
    // Without this check the loop below would find no match and empty the whole list.
    if (!find_named(m_params, name))
        return;
    // From the back only: a deque keeps every other element in place.
    while (!m_params.empty()) {
        // The name is compared before pop_back destroys it. With a, b, c stored, removing b pops
        // c, then b, and leaves a.
        const bool last = m_params.back().name == name;
        m_params.pop_back();
        if (last)
            return;
    }
}

QVariant Apparatus::get_param(const QString& name) const {
    const ParamSpec* spec = param_spec(name);
    return spec ? spec->value : QVariant();
}

double Apparatus::param_real(const QString& name) const { return get_param(name).toDouble(); }
bool Apparatus::param_bool(const QString& name) const { return get_param(name).toBool(); }
QString Apparatus::param_text(const QString& name) const { return get_param(name).toString(); }

void Apparatus::set_param(const QString& name, const QVariant& value, Notify notify) {
    NamedParam* param = find_named(m_params, name);
    if (!param) {
        Log::warning(lab_log(), QStringLiteral("%1 has no param %2").arg(display_name, name));
        return;
    }
    // A refused value (NaN, text that is no number) keeps the old one: no NaN reaches the engine.
    const std::optional<QVariant> stored = param->spec.coerce(value);
    // The coerced value is compared, not the one passed in: with 90 stored as the upper bound, a
    // request for 120 that is clamped to 90 changes nothing and announces nothing.
    if (!stored || exactly_equal(param->spec.value, *stored))
        return;
    param->spec.value = *stored;
    // Comes before the signal, so listeners find the look already matching the new value.
    refresh_visual();
    if (notify == Notify::Changed)
        Q_EMIT param_changed(name, *stored);
}

// --- Hooks ---

void Apparatus::apply(OrvaneSystem&, const LabContext&) {}

bool Apparatus::is_detector() const { return false; }

bool Apparatus::is_source() const { return false; }

QString Apparatus::summary() const { return label; }

void Apparatus::refresh_visual() {
    if (m_label)
        m_label->set_text(summary());
}

void Apparatus::set_selected(bool v) {
    if (m_selected == v)
        return;
    m_selected = v;
    if (m_highlight)
        m_highlight->set_visible(v);
    if (m_label)
        m_label->set_color(v ? Palette::PINK : Palette::TEXT);
    refresh_label_priority();
    Q_EMIT selected_changed(v);
}

void Apparatus::set_hovered(bool v) {
    if (m_hovered == v)
        return;
    m_hovered = v;
    refresh_label_priority();
}

// Runs again on each change of selection or hover and once when the label is made. It calls
// virtual methods, so it must not be reached from the base constructor, where a kind's overrides
// are not yet in force.
void Apparatus::refresh_label_priority() {
    if (!m_label)
        return;
    if (m_selected || m_hovered)
        m_label->set_priority(LABEL_PRIORITY_FOCUS);
    else
        m_label->set_priority(is_detector() || is_source() ? LABEL_PRIORITY_KEY : LABEL_PRIORITY_OTHER);
}

// --- Scene ---

SceneNode* Apparatus::node() const { return m_root; }

QVector3D Apparatus::position() const { return m_root ? m_root->position() : QVector3D(); }

void Apparatus::set_position(const QVector3D& position) {
    if (m_root)
        m_root->set_position(position);
}

void Apparatus::set_yaw(double degrees) {
    // Kept even when the node is gone, and returned as given rather than read back from the float
    // rotation.
    m_yaw = degrees;
    if (m_root)
        m_root->set_rotation(QQuaternion::fromAxisAndAngle(0.0f, 1.0f, 0.0f, float(degrees)));
}

void Apparatus::enter_scene(SceneNode& parent, ModelLibrary* models) {
    // Also refuses when the tree has already destroyed the node, since there is nothing left to
    // hand over.
    if (m_entered || !m_root)
        return;
    m_entered = true;
    m_root->set_name(label);
    // Ownership passes to the tree here; m_root still points to the same node and is used by the
    // steps below.
    parent.add_child(std::move(m_owned_root));
    ModelLibrary own;
    load_model(models ? *models : own);
    make_pick_body_and_highlight();
    make_label();
    // Last, because overrides may look for model parts and the base version writes the label's
    // text.
    refresh_visual();
}

void Apparatus::load_model(ModelLibrary& models) {
    auto holder = std::make_unique<SceneNode>(QStringLiteral("Model"));
    std::unique_ptr<SceneNode> instance = models.instantiate(model);
    // Without a model the placeholder stands in, built for the beam height of this moment;
    // changing beam_height later does not reshape it.
    holder->add_child(instance ? std::move(instance) : make_placeholder(beam_height));
    m_model_root = m_root->add_child(std::move(holder));
}

void Apparatus::make_pick_body_and_highlight() {
    const float top = float(beam_height) + 0.03f;
    // The holder is still at the origin, so its frame is the apparatus's.
    const Aabb bounds =
        m_model_root->subtree_bounds().value_or(Aabb{{-0.02f, 0.0f, -0.02f}, {0.02f, top, 0.02f}});
    QVector3D size = bounds.size();
    // Thin optics stay easy to hit: a side of 0.006 m is widened to 0.03 m, about the same centre.
    for (int axis = 0; axis < 3; ++axis)
        size[axis] = std::max(size[axis], PICK_MIN_SIDE);

    auto body = std::make_unique<SceneNode>(QStringLiteral("PickBody"));
    body->set_layers(Layer::PICK);
    // The offset is in the box and the node stays at the origin, whereas the highlight's node
    // itself is moved to the centre. slide_model() therefore uses a different rest position for
    // each.
    body->set_pick_box(Aabb::around(bounds.center(), size));
    m_pick_body = m_root->add_child(std::move(body));

    auto highlight = std::make_unique<SceneNode>(QStringLiteral("Highlight"));
    // Slightly larger than the pick box on every side, so its faces do not coincide with the
    // model's: a 0.03 m side becomes 0.0424 m.
    highlight->set_mesh(MeshShapes::box(size * 1.08f + QVector3D(0.01f, 0.01f, 0.01f)));
    highlight->set_material(highlight_material());
    m_highlight_rest = bounds.center();
    highlight->set_position(m_highlight_rest);
    highlight->set_visible(m_selected);
    m_highlight = m_root->add_child(std::move(highlight));
}

void Apparatus::make_label() {
    auto text = std::make_unique<LabelNode>(QStringLiteral("Label"));
    text->set_font(ThemeBuilder::symbol(LABEL_FONT_SIZE));
    text->set_pixel_size(LABEL_PIXEL_SIZE);
    text->set_outline_size(LABEL_OUTLINE_SIZE);
    text->set_color(m_selected ? Palette::PINK : Palette::TEXT);
    text->set_position({0.0f, float(beam_height) + LABEL_RISE, 0.0f});
    text->set_min_text_pixels(Layout::touch() ? LABEL_MIN_TEXT_TOUCH : LABEL_MIN_TEXT);
    // A moved label points at the top of the apparatus it names.
    text->set_leader_anchor({0.0f, float(beam_height) + 0.02f, 0.0f});
    m_label = m_root->add_child(std::move(text));
    refresh_label_priority();
}

// Climbs from the hit node to the nearest apparatus root. A null node, or one outside any
// apparatus, ends the loop and gives nullptr.
Apparatus* Apparatus::from_node(const SceneNode* node) {
    for (const SceneNode* n = node; n; n = n->parent())
        if (const auto* own = dynamic_cast<const Node*>(n))
            return own->owner;
    return nullptr;
}

// --- Helpers of the kinds ---

SceneNode* Apparatus::model_part(QStringView name) const {
    return m_model_root ? m_model_root->find(name) : nullptr;
}

void Apparatus::slide_model(double z) {
    if (!m_model_root)
        return;
    // What the reader clicks and sees highlighted is where the model shows.
    const auto slide = [z](SceneNode* node, const QVector3D& rest) {
        if (node)
            node->set_position(rest + QVector3D(0.0f, 0.0f, float(z)));
    };
    // The holder's own x and y are kept and only z is replaced. Each slide starts from rest, so
    // calling twice with 0.01 leaves the model at 0.01, not 0.02.
    QVector3D p = m_model_root->position();
    p.setZ(0.0f);
    slide(m_model_root, p);
    slide(m_pick_body, QVector3D());
    slide(m_highlight, m_highlight_rest);
}

void Apparatus::turn_rotor(double degrees) {
    SceneNode* rotor = model_part(u"Rotor");
    if (!rotor)
        return;
    // Only the angle about x follows the parameter; the model's own y and z turns stay.
    if (!m_rotor_rest)
        m_rotor_rest = rotor->rotation().toEulerAngles();
    QVector3D euler = *m_rotor_rest;
    euler.setX(float(degrees));
    rotor->set_rotation_degrees(euler);
}
