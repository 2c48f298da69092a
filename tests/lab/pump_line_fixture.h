#pragma once
// A lab with the pump line built by a script, for the tests of the pump line and its arms.
#include "lab/lab_base.h"
#include "lab/pump_line.h"

#include <functional>

namespace lab_test {

// A plain lab with a pump line whose build() runs a script.
class ScriptedPumpLab final : public LabBase {
public:
    ScriptedPumpLab(const ScreenContext& context, std::function<void(ScriptedPumpLab&)> script)
        : LabBase(context, QStringLiteral("exp4")), m_script(std::move(script)) {}
    PumpLine pump{*this};

protected:
    void build() override {
        if (m_script)
            m_script(*this);
    }

private:
    std::function<void(ScriptedPumpLab&)> m_script;
};

// A point of the table on the arm from the crystal to `end`, at the fraction t.
inline QPointF on_arm(const QPointF& end, double t) {
    return PumpLine::BBO_POS + (end - PumpLine::BBO_POS) * t;
}

} // namespace lab_test
