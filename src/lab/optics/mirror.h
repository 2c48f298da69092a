#pragma once
#include "lab/apparatus.h"

namespace Optics {

// A mirror that folds the beam; the state passes unchanged. Its yaw starts at the constructor's
// value; placing it on the table sets the yaw again.
class Mirror final : public Apparatus {
    Q_OBJECT
public:
    explicit Mirror(const QString& label = QStringLiteral("M1"), double yaw_degrees = 45.0);
};

} // namespace Optics
