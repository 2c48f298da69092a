#pragma once

// The 3D quality of a view: the lab's three tiers, or any mix for tests and tools.
struct RenderQuality {
    int msaa = 0; // 0, 2 or 4 samples
    bool glow = false;
    bool shadows = false;
    float render_scale = 1.0f; // fraction of the widget's pixels the scene is drawn with
    // A post-process edge filter on the tone-mapped picture. Far cheaper than multisampling on a
    // software rasteriser, which shades and resolves every sample on the CPU.
    bool fxaa = false;

    // Tier 0: the edge filter at 0.75 scale, no glow or shadows; 1: the edge filter with glow and
    // shadows at full scale; 2: 4× MSAA, glow and shadows.
    static RenderQuality tier(int tier) {
        if (tier <= 0)
            return {0, false, false, 0.75f, true};
        if (tier == 1)
            return {0, true, true, 1.0f, true};
        return {4, true, true, 1.0f, false};
    }

    // What a view draws its first picture with: the same scale, none of the costly passes. On a
    // software rasteriser they cost as much as the rest of opening a lab; the full picture is
    // the next frame.
    RenderQuality preview() const { return {0, false, false, render_scale, false}; }

    bool operator==(const RenderQuality&) const = default;
};
