#pragma once
#include <QColor>

// The HDR glow: bright parts of the picture bleed light into their surroundings.
struct GlowSettings {
    float intensity = 0.6f;     // how strongly the blurred light is added back
    float bloom = 0.1f;         // share of the whole picture that glows, bright or not
    float hdr_threshold = 0.9f; // linear brightness above which a pixel glows
    float hdr_scale = 2.0f;     // gain on the part above the threshold
};

// Filmic tone mapping from linear HDR light to the screen. The default exposure is Hable's
// bias of 2, which keeps dark tones about as bright as they were before mapping.
struct ToneMapSettings {
    float exposure = 2.0f;
    float white = 2.0f; // scene brightness (before exposure) that maps to full white
};

// What surrounds the objects: background, ambient light, glow and tone mapping.
struct Environment {
    // Shown exactly as given where nothing is drawn (the tone mapping is undone for it).
    QColor background{7, 7, 15};
    QColor ambient_color{58, 58, 106};
    float ambient_energy = 0.55f;
    GlowSettings glow;
    ToneMapSettings tone_map;
};
