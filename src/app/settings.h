#pragma once
#include <QJsonObject>
#include <QLatin1String>
#include <QString>
#include <optional>

// The reader's settings, as the "settings" object of the progress file keeps them. Every key
// of that object is named here and read or written only here.
struct Settings {
    static constexpr QLatin1String MASTER_VOLUME{"master_volume"};
    static constexpr QLatin1String REDUCE_MOTION{"reduce_motion"};
    static constexpr QLatin1String SHOW_LATEX{"show_latex"};
    static constexpr QLatin1String QUALITY{"quality"};
    static constexpr QLatin1String REALISTIC_DETECTORS{"realistic_detectors"};
    static constexpr QLatin1String HIDE_SOLUTIONS{"hide_solutions"};
    static constexpr QLatin1String LANGUAGE{"language"};
    // Older name of the quality; read when `quality` is absent, never written, kept as it is.
    static constexpr QLatin1String MSAA{"msaa"};

    static constexpr int LOW_QUALITY = 0;
    static constexpr int DEFAULT_QUALITY = 1;
    static constexpr int HIGH_QUALITY = 2;

    double master_volume = 0.8; // stored and written back; nothing makes sound
    bool reduce_motion = false; // no carousel advance, no camera smoothing, no photon animation
    bool show_latex = false;    // stored and offered; nothing else reads it
    // The labs count like real detectors (efficiency, dark counts, dead time, accidentals).
    // Written only while on, so a file written with it off is what it always was.
    bool realistic_detectors = false;
    // Exercises keep their worked solutions out of sight, for a test in class. Written only while on.
    bool hide_solutions = false;
    // The interface language as chosen ("de"); empty follows the system. Written only once chosen.
    QString language;
    // 3D quality as chosen (0 low, 1 medium, 2 high); absent until someone sets it.
    std::optional<int> quality;
    // Members this version only carries along: the legacy `msaa` and keys of other versions,
    // written back exactly as they were read.
    QJsonObject carried;

    // `quality`, else `msaa`, else `unchosen` (medium unless the machine asks for less); whole
    // numbers, clamped to 0..2.
    int effective_quality(int unchosen = DEFAULT_QUALITY) const;
    // Whether a quality was chosen: `quality`, or the older `msaa`, is present.
    bool quality_chosen() const;

    // Copies each member of `object` over these settings, one key at a time. Numbers may come
    // as reals (truncated); a boolean may come as a number (non-zero is true). A known key of
    // a type that cannot be read keeps its current value, except `quality`, which then counts
    // as set to medium.
    void read(const QJsonObject& object);
    // Every known key (`quality` once set, `realistic_detectors` and `hide_solutions` while on) and every
    // carried member.
    QJsonObject to_json() const;

    bool operator==(const Settings&) const = default;
};
