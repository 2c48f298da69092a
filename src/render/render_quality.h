#pragma once

// The 3D quality of a view: the lab's three tiers, or any mix for tests and tools.
struct RenderQuality {
    int msaa = 0; // 0, 2 or 4 samples
    bool glow = false;
    bool shadows = false;
    float render_scale = 1.0f; // fraction of the widget's pixels the scene is drawn with

    // Tier 0: no MSAA at 0.75 scale; 1: 2× MSAA, glow and shadows; 2: the same with 4× MSAA.
    static RenderQuality tier(int tier) {
        if (tier <= 0)
            return {0, false, false, 0.75f};
        return {tier == 1 ? 2 : 4, true, true, 1.0f};
    }

    bool operator==(const RenderQuality&) const = default;
};
