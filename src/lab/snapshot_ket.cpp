#include "lab/snapshot_ket.h"

#include "ui/widgets/kit_ket_text.h"

#include <optional>
#include <string_view>

struct SnapshotKet::Shared {
    std::optional<OrvaneSystem> state; // until written
    std::shared_ptr<const LabelMap> labels;
    QString text;
};

SnapshotKet::SnapshotKet(const QString& text) : m_shared(std::make_shared<Shared>()) {
    m_shared->text = text;
}

SnapshotKet::SnapshotKet(const OrvaneSystem& state, std::shared_ptr<const LabelMap> labels)
    : m_shared(std::make_shared<Shared>()) {
    m_shared->state.emplace(state);
    m_shared->state->set_diagnostics({}); // the copy outlives the rebuild that listened
    m_shared->labels = std::move(labels);
}

const QString& SnapshotKet::text() const {
    static const QString none;
    if (!m_shared)
        return none;
    if (m_shared->state) {
        const OrvaneSystem& state = *m_shared->state;
        LabelMap map = m_shared->labels ? *m_shared->labels : LabelMap();
        constexpr std::string_view prefix = orvane::LOST_PREFIX;
        for (int p = 0; p < state.property_count(); ++p)
            for (int l = 0; l < state.label_count(p); ++l) {
                const std::string_view label = state.label_name(p, l);
                if (label.starts_with(prefix)) {
                    std::string key(state.property_name(p));
                    key += '/';
                    key += label;
                    map[key] = "lost " + std::string(label.substr(prefix.size()));
                }
            }
        m_shared->text = WidgetKit::ket_text(state, map);
        m_shared->state.reset();
        m_shared->labels.reset();
    }
    return m_shared->text;
}
