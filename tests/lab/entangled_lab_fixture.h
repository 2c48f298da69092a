#pragma once
// Entangled labs built by a script, for the tests of the entangled lab bases.
#include "lab/entangled_lab_base.h"

#include <functional>

namespace lab_test {

// An entangled lab whose build() runs a script with the base's placement made public.
class ScriptedEntangledLab final : public EntangledLabBase {
public:
    ScriptedEntangledLab(const ScreenContext& context, std::function<void(ScriptedEntangledLab&)> script)
        : EntangledLabBase(context, QStringLiteral("exp4")), m_script(std::move(script)) {}
    using EntangledLabBase::build_pump;
    using EntangledLabBase::finish_layout;
    using EntangledLabBase::on_idler;
    using EntangledLabBase::on_signal;

protected:
    void build() override {
        if (m_script)
            m_script(*this);
    }

private:
    std::function<void(ScriptedEntangledLab&)> m_script;
};

// A point of the table on the arm from the crystal to `end`, at the fraction t.
inline QPointF on_arm(const QPointF& end, double t) {
    return EntangledLabBase::BBO_POS + (end - EntangledLabBase::BBO_POS) * t;
}

} // namespace lab_test
