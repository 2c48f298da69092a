#pragma once
#include "lab/apparatus.h"

#include <QStringList>
#include <string>
#include <vector>

namespace Optics {

// A mask with two slits: the photon's path property (ctx.path) starts at "S" and is split over
// the open slits; both labels "A" and "B" exist afterwards, so that conditions and screen
// profiles naming them stay valid. Width and separation are read by the slit lab.
class SlitMask final : public Apparatus {
    Q_OBJECT
public:
    // Its parameters' names.
    static inline const QString MODE = QStringLiteral("mode");
    static inline const QString WIDTH = QStringLiteral("width");
    static inline const QString SEPARATION = QStringLiteral("separation");
    static const QStringList MODES; // "double", "A only", "B only"

    explicit SlitMask(const QString& label = QStringLiteral("SLIT"), double width_um = 200.0,
                      double separation_um = 400.0);

    // ["A"] for "A only", ["B"] for "B only", ["A", "B"] for "double" and any other mode.
    std::vector<std::string> open_slits() const;

    void apply(OrvaneSystem& system, const LabContext& ctx) override;
    // "SLIT · w 200 µm · d 400 µm · double".
    QString summary() const override;
    // The Cover: at z −0.0004 m for "A only", +0.0004 m for "B only", hidden otherwise.
    void refresh_visual() override;
};

} // namespace Optics
