#pragma once
#include "render/camera.h"
#include "render/environment.h"
#include "render/lights.h"
#include "render/scene_node.h"

#include <QRectF>
#include <optional>
#include <vector>

struct PickHit {
    SceneNode* node = nullptr;
    float distance = 0.0f;
    QVector3D point;
};

// Everything one view draws: the node tree, the camera, the lights and the environment.
class Scene final {
public:
    // The renderer lights with at most this many of each kind; the first directional
    // light is the key light, the only one that casts shadows.
    static constexpr int MAX_DIRECTIONAL_LIGHTS = 2;
    static constexpr int MAX_POINT_LIGHTS = 4;

    Scene();

    SceneNode& root() { return m_root; }
    const SceneNode& root() const { return m_root; }
    Camera& camera() { return m_camera; }
    const Camera& camera() const { return m_camera; }
    Environment& environment() { return m_environment; }
    const Environment& environment() const { return m_environment; }
    std::vector<DirectionalLight>& directional_lights() { return m_directional; }
    const std::vector<DirectionalLight>& directional_lights() const { return m_directional; }
    std::vector<PointLight>& point_lights() { return m_point; }
    const std::vector<PointLight>& point_lights() const { return m_point; }

    // Where labels may go, in widget pixels (the part of the view no panel covers); empty for
    // the whole view.
    const QRectF& label_area() const { return m_label_area; }
    void set_label_area(const QRectF& area) { m_label_area = area; }

    // The nearest node on one of `layer_mask`'s layers whose pick box the ray meets.
    std::optional<PickHit> pick(const Ray& ray, quint32 layer_mask = Layer::PICK);

private:
    SceneNode m_root;
    Camera m_camera;
    Environment m_environment;
    std::vector<DirectionalLight> m_directional;
    std::vector<PointLight> m_point;
    QRectF m_label_area;
};
