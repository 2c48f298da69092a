/*
 * Holds the renderer's GPU programs as raw strings: a lit surface pass, a depth-only pass,
 * screen-space labels and a set of full-screen picture filters. The two stages of a program meet
 * only through names, so a varying such as v_world, v_light_clip or v_uv has to change in both
 * strings at once. The #if switches get no default in these bodies; they must be defined ahead of
 * the text, with equal values for both stages, or an input could lack its output. Among the
 * filters, the composite step leaves brightness in alpha when FXAA is 1, and the edge filter
 * depends on finding it there.
 */
#include "render/shader_sources.h"

namespace ShaderSources {

// Variants: UNSHADED (0/1), SHADOWS (0/1), TEXTURED (0/1), DIRECTIONAL_COUNT (0..2),
// POINT_COUNT (0..4).
// Compile-time counts unroll the light loops; software rasterizers pay for every branch.
const char* const FORWARD_VERTEX = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
uniform mat4 u_model;
uniform mat3 u_normal_matrix;
uniform mat4 u_view_proj;
out vec3 v_world;
out vec3 v_normal;
#if TEXTURED
layout(location = 2) in vec2 a_uv;
out vec2 v_uv;
#endif
#if SHADOWS
uniform mat4 u_light_view_proj;
uniform float u_shadow_normal_offset;
out vec4 v_light_clip;
#endif
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    vec3 n = normalize(u_normal_matrix * a_normal);
    v_world = world.xyz;
    v_normal = n;
#if TEXTURED
    v_uv = a_uv;
#endif
#if SHADOWS
    // Sampling the shadow map a little off the surface keeps grazing faces from self-shadowing.
    v_light_clip = u_light_view_proj * vec4(world.xyz + n * u_shadow_normal_offset, 1.0);
#endif
    gl_Position = u_view_proj * world;
}
)";

// Back faces flip the normal, so thin surfaces are lit from both sides. The roughness floor keeps
// a mirror-smooth highlight finite: at 0, a2 and d would both be 0 where n meets h. Shadows dim
// directional light 0 alone, and the map is read only where that light adds something; points
// outside the map count as lit. A point light fades as 1/d times a window that reaches 0 at its
// range: at half the range x is 0.25, the window 0.9375 and its square about 0.88. Ranges must be
// above 0, since x divides by them.
const char* const FORWARD_FRAGMENT = R"(
in vec3 v_world;
in vec3 v_normal;
uniform vec4 u_albedo;
uniform vec3 u_emission;
#if TEXTURED
in vec2 v_uv;
// sRGB textures: sampling gives linear light, like the material's own colours.
uniform sampler2D u_albedo_map;
uniform sampler2D u_emission_map;
#endif
layout(location = 0) out vec4 o_color;

vec4 surface_albedo() {
#if TEXTURED
    return u_albedo * texture(u_albedo_map, v_uv);
#else
    return u_albedo;
#endif
}

vec3 surface_emission() {
#if TEXTURED
    return u_emission * texture(u_emission_map, v_uv).rgb;
#else
    return u_emission;
#endif
}

#if UNSHADED
void main() {
    vec4 albedo = surface_albedo();
    o_color = vec4(albedo.rgb + surface_emission(), albedo.a);
}
#else
uniform float u_metallic;
uniform float u_roughness;
uniform vec3 u_camera_position;
uniform vec3 u_ambient;
#if DIRECTIONAL_COUNT > 0
uniform vec3 u_directional_direction[DIRECTIONAL_COUNT];
uniform vec3 u_directional_radiance[DIRECTIONAL_COUNT];
#endif
#if POINT_COUNT > 0
uniform vec3 u_point_position[POINT_COUNT];
uniform vec3 u_point_radiance[POINT_COUNT];
uniform float u_point_range[POINT_COUNT];
#endif
#if SHADOWS
in vec4 v_light_clip;
uniform sampler2DShadow u_shadow_map;
uniform vec2 u_shadow_texel;
#endif

const float PI = 3.14159265;

// Light energy 1 on a white matte surface facing it gives 1: the 1/π of Lambert is folded into
// the light, so the GGX specular is scaled by π to match. The Smith-Schlick visibility term
// includes the 1 / (4 n·l n·v) of the microfacet model.
vec3 shade(vec3 n, vec3 v, vec3 l, vec3 radiance, vec3 diffuse, vec3 f0, float a) {
    float nl = dot(n, l);
    if (nl <= 0.0)
        return vec3(0.0);
    vec3 h = normalize(l + v);
    float nh = max(dot(n, h), 0.0);
    float nv = max(dot(n, v), 1e-4);
    float a2 = a * a;
    float d = nh * nh * (a2 - 1.0) + 1.0;
    float k = a * 0.5;
    float visibility = 0.25 / ((nv * (1.0 - k) + k) * (nl * (1.0 - k) + k));
    float m = 1.0 - max(dot(v, h), 0.0);
    float m2 = m * m;
    vec3 f = f0 + (1.0 - f0) * (m2 * m2 * m);
    vec3 specular = (a2 / (d * d)) * visibility * f;
    return radiance * nl * (diffuse * (1.0 - f) + specular);
}

#if SHADOWS
// 3×3 texels of percentage-closer filtering from four bilinear compare taps half a texel apart.
float shadow_factor() {
    vec3 p = v_light_clip.xyz / v_light_clip.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0)
        return 1.0;
    vec2 o = 0.5 * u_shadow_texel;
    return 0.25 * (texture(u_shadow_map, vec3(p.xy + vec2(-o.x, -o.y), p.z)) +
                   texture(u_shadow_map, vec3(p.xy + vec2(o.x, -o.y), p.z)) +
                   texture(u_shadow_map, vec3(p.xy + vec2(-o.x, o.y), p.z)) +
                   texture(u_shadow_map, vec3(p.xy + vec2(o.x, o.y), p.z)));
}
#endif

// Split-sum environment term without an environment map (Karis' fit for mobile).
vec3 ambient_specular(vec3 f0, float roughness, float nv) {
    vec4 r = roughness * vec4(-1.0, -0.0275, -0.572, 0.022) + vec4(1.0, 0.0425, 1.04, -0.04);
    float a004 = min(r.x * r.x, exp2(-9.28 * nv)) * r.x + r.y;
    vec2 ab = vec2(-1.04, 1.04) * a004 + r.zw;
    return f0 * ab.x + ab.y;
}

void main() {
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing)
        n = -n;
    vec3 v = normalize(u_camera_position - v_world);
    float roughness = clamp(u_roughness, 0.045, 1.0);
    float a = roughness * roughness;
    vec4 albedo = surface_albedo();
    vec3 diffuse = albedo.rgb * (1.0 - u_metallic);
    vec3 f0 = mix(vec3(0.04), albedo.rgb, u_metallic);
    vec3 color = u_ambient * (diffuse + ambient_specular(f0, roughness, max(dot(n, v), 1e-4)));
#if DIRECTIONAL_COUNT > 0
    for (int i = 0; i < DIRECTIONAL_COUNT; ++i) {
        vec3 light = shade(n, v, -u_directional_direction[i], u_directional_radiance[i], diffuse, f0, a);
#if SHADOWS
        if (i == 0 && dot(light, light) > 0.0)
            light *= shadow_factor();
#endif
        color += light;
    }
#endif
#if POINT_COUNT > 0
    for (int i = 0; i < POINT_COUNT; ++i) {
        vec3 to_light = u_point_position[i] - v_world;
        float d = length(to_light);
        float x = d / u_point_range[i];
        x *= x;
        float window = clamp(1.0 - x * x, 0.0, 1.0);
        float falloff = window * window / max(d, 1e-4);
        color += shade(n, v, to_light / max(d, 1e-4), u_point_radiance[i] * falloff, diffuse, f0, a);
    }
#endif
    o_color = vec4(color + surface_emission(), albedo.a);
}
#endif
)";

// Model, light view and projection arrive as one matrix, which ShadowPass::render multiplies on
// the CPU for each caster. The position sits at location 0 as in FORWARD_VERTEX, so a mesh's
// vertex array can serve both programs; moving it in one string means moving it in the other.
const char* const DEPTH_VERTEX = R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_model_view_proj;
void main() {
    gl_Position = u_model_view_proj * vec4(a_position, 1.0);
}
)";

// Depth comes from gl_Position through the fixed depth test, so there is nothing to compute and no
// colour output to declare. Because no texel is read or discarded, a caster blocks light with its
// whole geometry, whatever the alpha of its texture.
const char* const DEPTH_FRAGMENT = R"(
void main() {}
)";

// Needs no vertex buffer: draw four vertices as a triangle strip. The axes are the full width and
// height vectors of the quad, since c runs from -0.5 to 0.5. With centre (100, 50), axes (40, 0)
// and (0, 20) and a viewport of 200 by 100, index 2 has corner (0, 1) and lands at pixel (80, 40),
// the top left, with v_uv (0, 0) and clip position (-0.2, 0.2). So texture row 0 shows at the top
// as long as u_axis_y points down the screen.
const char* const LABEL_VERTEX = R"(
// A quad placed in device pixels (y down): labels are laid out on the screen, not in the scene.
uniform vec2 u_center;
uniform vec2 u_axis_x;
uniform vec2 u_axis_y;
uniform vec2 u_viewport_pixels;
out vec2 v_uv;
void main() {
    // Four strip corners from the vertex index: (0,0) (1,0) (0,1) (1,1).
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
    v_uv = vec2(corner.x, 1.0 - corner.y);
    vec2 c = corner - 0.5;
    vec2 p = u_center + c.x * u_axis_x - c.y * u_axis_y;
    gl_Position = vec4(p.x / u_viewport_pixels.x * 2.0 - 1.0, 1.0 - p.y / u_viewport_pixels.y * 2.0, 0.0, 1.0);
}
)";

// The tint scales all four channels, so a fade has to scale its colour along with its alpha:
// half-opaque white is (0.5, 0.5, 0.5, 0.5). A tint of (1, 1, 1, 0.5) would keep the colour at
// full strength and glow under premultiplied blending. The result is premultiplied only if the
// texture is too.
const char* const LABEL_FRAGMENT = R"(
in vec2 v_uv;
uniform sampler2D u_texture;
uniform vec4 u_tint; // premultiplied
layout(location = 0) out vec4 o_color;
void main() {
    o_color = texture(u_texture, v_uv) * u_tint;
}
)";

// Draw exactly three vertices, with no attributes. Indices 0, 1 and 2 give p = (0, 0), (2, 0) and
// (0, 2), hence clip corners (-1, -1), (3, -1) and (-1, 3). The target is the lower left part of
// that triangle, where v_uv runs from 0 to 1; the rest is clipped away. A single triangle has no
// inner diagonal, along which two triangles would shade some pixel blocks twice.
const char* const FULLSCREEN_VERTEX = R"(
out vec2 v_uv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const BRIGHT_FRAGMENT = R"(
in vec2 v_uv;
uniform sampler2D u_source;
uniform vec2 u_source_texel;
uniform float u_threshold;
uniform float u_hdr_scale;
uniform float u_bloom;
layout(location = 0) out vec4 o_color;
void main() {
    // Four bilinear taps average a 4×4 block of the full-size picture into one quarter-size pixel.
    vec3 c = 0.25 * (texture(u_source, v_uv + u_source_texel * vec2(-1.0, -1.0)).rgb +
                     texture(u_source, v_uv + u_source_texel * vec2(1.0, -1.0)).rgb +
                     texture(u_source, v_uv + u_source_texel * vec2(-1.0, 1.0)).rgb +
                     texture(u_source, v_uv + u_source_texel * vec2(1.0, 1.0)).rgb);
    vec3 glow = max(c - vec3(u_threshold), vec3(0.0)) * u_hdr_scale + c * u_bloom;
    o_color = vec4(glow, 1.0);
}
)";

// Variant: ADD (0/1), the last blur of the fine level, which adds the coarse level so that the
// composite takes the whole glow in one tap.
const char* const BLUR_FRAGMENT = R"(
in vec2 v_uv;
uniform sampler2D u_source;
uniform vec2 u_step;
#if ADD
uniform sampler2D u_add;
#endif
layout(location = 0) out vec4 o_color;
void main() {
    // A 9-tap Gaussian in five bilinear taps.
    vec3 c = texture(u_source, v_uv).rgb * 0.2270270;
    c += texture(u_source, v_uv + u_step * 1.3846154).rgb * 0.3162162;
    c += texture(u_source, v_uv - u_step * 1.3846154).rgb * 0.3162162;
    c += texture(u_source, v_uv + u_step * 3.2307692).rgb * 0.0702703;
    c += texture(u_source, v_uv - u_step * 3.2307692).rgb * 0.0702703;
#if ADD
    c += texture(u_add, v_uv).rgb;
#endif
    o_color = vec4(c, 1.0);
}
)";

// Variants: FXAA (0/1), brightness in alpha for the edge filter's pass; GLOW (0/1).
const char* const COMPOSITE_FRAGMENT = R"(
in vec2 v_uv;
uniform sampler2D u_scene;
#if GLOW
uniform sampler2D u_glow; // both levels
uniform float u_glow_intensity;
#endif
uniform float u_exposure;
uniform float u_white;
layout(location = 0) out vec4 o_color;

vec3 hable(vec3 x) {
    const float A = 0.15, B = 0.50, C = 0.10, D = 0.20, E = 0.02, F = 0.30;
    return ((x * (A * x + C * B) + D * E) / (x * (A * x + B) + D * F)) - E / F;
}

vec3 to_srgb(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), c));
}

void main() {
    vec3 hdr = texture(u_scene, v_uv).rgb;
#if GLOW
    hdr += texture(u_glow, v_uv).rgb * u_glow_intensity;
#endif
    vec3 mapped = hable(max(hdr, vec3(0.0)) * u_exposure) / hable(vec3(max(u_white, 1e-3) * u_exposure));
    // Half a step of noise (interleaved gradient noise) hides banding in the dark gradients.
    float noise = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715)))) - 0.5;
    vec3 shown = to_srgb(mapped);
#if FXAA
    // The edge filter that follows finds edges by the brightness on screen, kept beside the colour.
    o_color = vec4(shown + noise / 255.0, dot(shown, vec3(0.299, 0.587, 0.114)));
#else
    o_color = vec4(shown + noise / 255.0, 1.0);
#endif
}
)";

// The edge filter of the tiers without multisampling, on the tone-mapped picture with its
// brightness in alpha. The four diagonal neighbours are read unfiltered, one texel each (a
// software rasteriser pays for the four texels of every bilinear tap); their brightness gives
// the gradient, and the line across it is the edge. Two taps on that line blend the pixel with
// its neighbours along the edge, unless that brings in a brightness the neighbourhood does not
// have (a thin line, a corner), which keeps its own colour.
const char* const EDGE_FRAGMENT = R"(
in vec2 v_uv;
uniform sampler2D u_picture;
uniform vec2 u_texel;
layout(location = 0) out vec4 o_color;

float luma_at(ivec2 at, ivec2 last) {
    return texelFetch(u_picture, clamp(at, ivec2(0), last), 0).a;
}

void main() {
    ivec2 last = textureSize(u_picture, 0) - 1;
    ivec2 at = ivec2(gl_FragCoord.xy);
    vec4 centre = texelFetch(u_picture, at, 0);
    float sw = luma_at(at + ivec2(-1, -1), last);
    float ne = luma_at(at + ivec2(1, 1), last);
    float nw = luma_at(at + ivec2(-1, 1), last);
    float se = luma_at(at + ivec2(1, -1), last);
    float m = centre.a;
    float lo = min(m, min(min(nw, ne), min(sw, se)));
    float hi = max(m, max(max(nw, ne), max(sw, se)));
    vec2 gradient = vec2((ne + se) - (nw + sw), (nw + ne) - (sw + se));
    vec2 along = vec2(gradient.y, -gradient.x);
    // Steps of at most four texels; the floor keeps a faint gradient from a wild direction.
    float floor_value = max((nw + ne + sw + se) * (0.25 / 8.0), 1.0 / 128.0);
    along *= 1.0 / (min(abs(along.x), abs(along.y)) + floor_value);
    along = clamp(along, vec2(-4.0), vec2(4.0)) * u_texel;
    vec3 wide = 0.5 * centre.rgb + 0.25 * (texture(u_picture, v_uv - along * 0.5).rgb +
                                           texture(u_picture, v_uv + along * 0.5).rgb);
    float w = dot(wide, vec3(0.299, 0.587, 0.114));
    vec3 smoothed = (w < lo || w > hi) ? centre.rgb : wide;
    // Flat or barely shaded: nothing to smooth.
    bool flat_here = hi - lo < max(1.0 / 32.0, hi * 0.125);
    o_color = vec4(flat_here ? centre.rgb : smoothed, 1.0);
}
)";

// Reads the depth texture through a plain sampler2D, whereas FORWARD_FRAGMENT uses a
// sampler2DShadow. GL defines the plain read only while the texture's compare mode is off, and the
// shadow read only while it is on, so the mode has to be switched around this view. Depth 0 shows
// white and depth 1 black; the sixth power turns 0.1 into about 0.53 and 0.5 into about 0.016.
const char* const SHADOW_VIEW_FRAGMENT = R"(
in vec2 v_uv;
uniform sampler2D u_texture;
layout(location = 0) out vec4 o_color;
void main() {
    // Casters crowd the near end of the depth range: stretch it so their shapes read.
    float near_is_bright = pow(1.0 - texture(u_texture, v_uv).r, 6.0);
    o_color = vec4(vec3(near_is_bright), 1.0);
}
)";

} // namespace ShaderSources
