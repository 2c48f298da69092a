#pragma once
#include <QOpenGLExtraFunctions>
#include <QSize>
#include <QVector4D>
#include <optional>

// Fixed-function state of a draw, set as a whole rather than toggled piecemeal.
struct PipelineState {
    enum class Cull { None, Back };
    enum class Blend { None, Alpha, Additive, Premultiplied };

    bool depth_test = true;
    bool depth_write = true;
    Cull cull = Cull::Back;
    Blend blend = Blend::None;
    // Slope-scaled depth bias (glPolygonOffset factor and units), for shadow maps.
    float depth_bias_slope = 0.0f;
    float depth_bias_constant = 0.0f;

    bool operator==(const PipelineState&) const = default;

    static PipelineState opaque() { return {}; }
    static PipelineState fullscreen() { return {false, false, Cull::None, Blend::None}; }
    static PipelineState overlay(Blend blend) { return {false, false, Cull::None, blend}; }

    void apply(QOpenGLExtraFunctions& gl) const;
};

// Where a pass draws and what it clears first.
struct PassDesc {
    const char* name = "";
    GLuint framebuffer = 0;
    QSize viewport;
    std::optional<QVector4D> clear_color;
    bool clear_depth = false;

    void begin(QOpenGLExtraFunctions& gl) const;
};

// Resolves a multisampled colour buffer into a single-sampled one of the same size.
void resolve_blit(QOpenGLExtraFunctions& gl, GLuint from, GLuint to, const QSize& size);
