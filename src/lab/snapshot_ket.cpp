#include "lab/snapshot_ket.h"

#include "ui/widget_kit/kit_ket_text.h"

#include <optional>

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
        // Dead labels read as the widgets write them ("lost P1"), through the kit's one mapping.
        m_shared->text =
            WidgetKit::ket_text(*m_shared->state, m_shared->labels ? *m_shared->labels : LabelMap());
        m_shared->state.reset();
        m_shared->labels.reset();
    }
    return m_shared->text;
}
