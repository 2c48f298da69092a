#pragma once
#include "lab_model/param_spec.h"

#include <QObject>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <QVector3D>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class LabelNode;
class ModelLibrary;
class OrvaneSystem;
class SceneNode;

// Entries that replace those of the controller's context for one apparatus only (the arms of
// the entangled labs act on "pol1" or "pol2").
struct ContextOverrides {
    std::optional<std::string> pol = {};
    std::optional<std::string> path = {};
    std::optional<std::vector<std::string>> live = {};
    std::optional<double> wavelength = {};
    std::optional<std::vector<std::string>> extra_alive = {};
};

// The context handed to every apparatus's apply: the names of the engine properties it acts
// on (engine vocabulary, hence std::string) and the beam's wavelength.
struct LabContext {
    std::string pol = "pol";                    // the polarization property
    std::string path = "path";                  // the path property of a slit mask
    std::vector<std::string> live = {"↔", "↕"}; // its basis labels, horizontal first
    double wavelength = 405.0;                  // nm, of the light leaving the source
    // Further properties that must be alive for the light after an apparatus to count as alive
    // (the idler's path, which a wall absorbs without touching its polarization).
    std::vector<std::string> extra_alive = {};

    LabContext merged(const ContextOverrides& overrides) const;
};

// Everything that stands on the optical table: named, typed, bounded parameters; an optical
// operation applied when the lab controller rebuilds the state; a 3D look (a model loaded by
// name or a placeholder, a billboard label with summary(), a highlight while selected); and an
// invisible pick box. Kinds specialise apply, is_detector, summary and refresh_visual.
//
// Frame: metres and degrees, y up, the apparatus's own x axis along the beam through it.
//
// Scene life: node() exists from construction, so the lab can position and turn the apparatus
// first; enter_scene(parent) hands the node to the scene tree and builds the model, pick body,
// highlight and label once. The apparatus and the scene may be destroyed in either order: the
// apparatus takes its node out of the tree when it goes first, and forgets the node (all scene
// accessors then return nullptr) when the tree goes first.
class Apparatus : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Apparatus)
public:
    static constexpr double DEFAULT_BEAM_HEIGHT = 0.1;
    static constexpr float PICK_MIN_SIDE = 0.03f;
    static constexpr float LABEL_RISE = 0.075f; // above the beam axis
    static constexpr int LABEL_FONT_SIZE = 36;
    static constexpr float LABEL_PIXEL_SIZE = 0.00055f;
    static constexpr int LABEL_OUTLINE_SIZE = 8;
    // The least height of a label's text on screen, in interface pixels: the HUD's small text,
    // a little larger on touch screens, which are read from further away.
    static constexpr float LABEL_MIN_TEXT = 13.0f;
    static constexpr float LABEL_MIN_TEXT_TOUCH = 15.0f;
    // Which labels keep their place when labels crowd: the one hovered or selected, then
    // detectors and sources, then the rest.
    static constexpr int LABEL_PRIORITY_FOCUS = 2;
    static constexpr int LABEL_PRIORITY_KEY = 1;
    static constexpr int LABEL_PRIORITY_OTHER = 0;

    explicit Apparatus(QObject* parent = nullptr);
    ~Apparatus() override;

    // Fields that a kind's constructor or the lab sets; `model` is read only by enter_scene.
    QString label;        // short tag: table, state panel, detector channel, "lost@" + label
    QString display_name; // inspector title
    QString model;        // assets/models/<model>.glb
    double beam_height = DEFAULT_BEAM_HEIGHT;
    QString description; // inspector rich text
    ContextOverrides ctx_overrides;
    // Set by a kind whose light leaves at another wavelength (nm) once it has applied: the
    // beams after it take that colour.
    std::optional<double> wavelength_after;

    // The label an absorbing kind gives the light it takes out: "lost@" + label.
    std::string lost_label() const;

    // --- Parameters ---

    const ParamList& params() const { return m_params; }
    // The ParamSpec of a parameter, or nullptr. Stays valid for the apparatus's life.
    const ParamSpec* param_spec(const QString& name) const;
    // Stores `spec` under `name`, replacing an existing one in place (its position is kept).
    void add_param(const QString& name, const ParamSpec& spec);
    // Removes `name` and every parameter added after it; nothing when there is no such parameter.
    // Specs before it stay where they are, so references to them stay valid.
    void remove_params_from(const QString& name);
    // The value, or an invalid QVariant when the parameter or its value is missing.
    QVariant get_param(const QString& name) const;
    // get_param converted; 0, false or empty text when missing.
    double param_real(const QString& name) const;
    bool param_bool(const QString& name) const;
    QString param_text(const QString& name) const;
    // Whether a change is announced: a lab that sets several parameters at once rebuilds once.
    enum class Notify { Changed, Silently };
    // Checks and clamps by ParamSpec::coerce, stores, refresh_visual(), then announces
    // param_changed unless Silently. An unknown name logs "%s has no param %s" (display_name,
    // name); a value that coerce refuses, or one exactly equal (type and value) to the stored one,
    // changes, refreshes and announces nothing.
    void set_param(const QString& name, const QVariant& value, Notify notify = Notify::Changed);

    // --- Hooks ---

    // The optical operation on the system being rebuilt, with the controller's context merged
    // with ctx_overrides. Default: nothing.
    virtual void apply(OrvaneSystem& system, const LabContext& ctx);
    // Counts photons. Default false.
    virtual bool is_detector() const;
    // Makes the light that the others act on. Default false.
    virtual bool is_source() const;
    // One line (at most a few) of the current settings, for the billboard. Default: label.
    virtual QString summary() const;
    // Brings the 3D look in line with the parameters. Default: billboard text = summary().
    // Every override calls this first. Safe before enter_scene (it then only refreshes state).
    virtual void refresh_visual();

    bool is_selected() const { return m_selected; }
    // Highlight shown and billboard PINK exactly while selected; announces selected_changed.
    void set_selected(bool v);
    // Under the pointer: its label then shows even where labels crowd.
    bool is_hovered() const { return m_hovered; }
    void set_hovered(bool v);

    // --- Scene ---

    // The apparatus's own node: position and yaw on the table. nullptr once the scene tree
    // that held it is gone.
    SceneNode* node() const;
    QVector3D position() const;
    void set_position(const QVector3D& position);
    // Degrees about the vertical; 0 points the apparatus's x axis along the table's +x.
    double yaw() const { return m_yaw; }
    void set_yaw(double degrees);

    bool in_scene() const { return m_entered; }
    // Moves node() under `parent`, then, once: the model (or the placeholder), the pick body
    // and the highlight, the billboard label, refresh_visual(). A second call does nothing.
    // The model comes from `models` (the lab's library, so that instances share their meshes),
    // or straight from its file when none is given.
    void enter_scene(SceneNode& parent, ModelLibrary* models = nullptr);

    // Children made by enter_scene; nullptr before it.
    SceneNode* model_root() const { return m_model_root; }
    SceneNode* pick_body() const { return m_pick_body; } // on Layer::PICK only
    SceneNode* highlight() const { return m_highlight; }
    LabelNode* billboard() const { return m_label; }

    // The apparatus that `node` belongs to (a pick hit on its pick body, or any node under it),
    // or nullptr.
    static Apparatus* from_node(const SceneNode* node);

Q_SIGNALS:
    void param_changed(const QString& name, const QVariant& value);
    void selected_changed(bool is_selected);

protected:
    // A part of the loaded model found by name anywhere under model_root, or nullptr.
    SceneNode* model_part(QStringView name) const;
    // Slides the model holder sideways (along the apparatus's z) to `z` metres, and with it the
    // pick body and the highlight.
    void slide_model(double z);
    // Turns the model's "Rotor" part, if any, about the beam axis to `degrees`.
    void turn_rotor(double degrees);

private:
    class Node;
    friend class Node;

    void forget_scene();
    void load_model(ModelLibrary& models);
    void make_pick_body_and_highlight();
    void make_label();
    void refresh_label_priority();

    ParamList m_params;
    bool m_selected = false;
    bool m_hovered = false;
    bool m_entered = false;
    double m_yaw = 0.0;
    std::unique_ptr<Node> m_owned_root; // until the scene tree takes it
    Node* m_root = nullptr;
    SceneNode* m_model_root = nullptr;
    SceneNode* m_pick_body = nullptr;
    SceneNode* m_highlight = nullptr;
    LabelNode* m_label = nullptr;
    std::optional<QVector3D> m_rotor_rest; // Euler degrees of the Rotor as loaded
    QVector3D m_highlight_rest;            // the highlight's centre with the model unmoved
};
