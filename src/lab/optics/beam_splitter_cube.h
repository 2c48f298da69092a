#pragma once
#include "lab/apparatus.h"

namespace Optics {

// A polarizing beam-splitter cube used as a fixed horizontal polarizer: vertical light is
// reflected into a dump, "lost@" + label.
class BeamSplitterCube final : public Apparatus {
    Q_OBJECT
public:
    explicit BeamSplitterCube(const QString& label = QStringLiteral("BS"));

    void apply(OrvaneSystem& system, const LabContext& ctx) override;
};

} // namespace Optics
