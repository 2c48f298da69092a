#pragma once

// GLSL ES 3.00 bodies, without the #version line (GlProgram adds it per platform).
namespace ShaderSources {

// Lit and unshaded surfaces with the key light's shadow.
extern const char* const FORWARD_VERTEX;
extern const char* const FORWARD_FRAGMENT;
// Depth only, for the shadow map.
extern const char* const DEPTH_VERTEX;
extern const char* const DEPTH_FRAGMENT;
// Camera-facing textured quads.
extern const char* const LABEL_VERTEX;
extern const char* const LABEL_FRAGMENT;
// One triangle covering the target; the fragment stages below read `v_uv`.
extern const char* const FULLSCREEN_VERTEX;
extern const char* const BRIGHT_FRAGMENT;
extern const char* const BLUR_FRAGMENT;
extern const char* const COMPOSITE_FRAGMENT;
extern const char* const EDGE_FRAGMENT;
// The shadow map's depths as grey, for the debug view.
extern const char* const SHADOW_VIEW_FRAGMENT;

} // namespace ShaderSources
