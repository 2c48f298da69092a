#pragma once
#include "lab/apparatus.h"

namespace Optics {

// Absorbs a stray beam; as decoration it never acts on the state.
class BeamDump final : public Apparatus {
    Q_OBJECT
public:
    explicit BeamDump(const QString& label = QStringLiteral("BD"));
};

} // namespace Optics
