#pragma once
#include "engine/orvane_system.h"
#include "lab/apparatus.h"
#include "lab/snapshot_ket.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

// The state after one apparatus of the chain, as the last rebuild left it.
struct Snapshot {
    QString label;      // the apparatus's label
    QString stage;      // "Ψ0" after the first apparatus, "Ψ1" after the second, …
    SnapshotKet ket;    // ket text, basis labels and "lost " + label mapped; written when read
    double alive = 1.0; // fraction still alive, on the apparatus's own pol property
    Apparatus* apparatus = nullptr;
};

// Turns the apparatus chain of a lab into a quantum state. Every rebuild starts a fresh system
// from SEED and lets each apparatus apply its operation in chain order, recording a snapshot and
// the alive fraction after each; then the finish hook derives the lab's results and `rebuilt`
// is announced. Parameter changes are coalesced into one rebuild at the end of the frame.
//
// The source and the rate come from the last laser, then the last pair source, in the chain.
// With the shutter closed the states are still built as for an open source; only the alive and
// rate queries report 0.
//
// An engine call that an apparatus makes and the engine refuses (an unknown property or label,
// an angle that is not finite) is logged as a warning naming the apparatus and the call, once
// for as long as it persists from rebuild to rebuild.
class LabController final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LabController)
public:
    static constexpr std::uint64_t SEED = 1234;
    static constexpr double DEFAULT_POWER = 1000.0;

    // Derives the lab's results from the final state, with the controller's own ctx.
    using FinishHook = std::function<QVariantMap(const OrvaneSystem&, const LabContext&)>;

    // Named "Controller".
    explicit LabController(QObject* parent = nullptr);

    LabContext ctx;         // labs set its entries while building
    FinishHook finish_hook; // unset: the result is empty
    // The lab's rate: photons/s, or pairs/s behind a pair source; set by each rebuild.
    double power = DEFAULT_POWER;

    // Appends to the chain and rebuilds (deferred) on each of its param_changed. An apparatus
    // destroyed later leaves the chain.
    Apparatus* add(Apparatus* apparatus);
    const QList<Apparatus*>& components() const { return m_components; }

    // Schedules one rebuild at the end of the current frame; nothing if one is scheduled.
    void mark_dirty();
    bool is_dirty() const { return m_dirty; }
    // Rebuilds at once (clearing a scheduled rebuild).
    void rebuild();

    // The system of the last rebuild, reseeded from the clock; nullptr before the first one.
    OrvaneSystem* system() { return m_system ? &*m_system : nullptr; }
    const OrvaneSystem* system() const { return m_system ? &*m_system : nullptr; }
    const QList<Snapshot>& snapshots() const { return m_snapshots; }
    const QVariantMap& result() const { return m_result; }
    bool source_on() const { return m_source_on; }

    // 0 with the source off; else the alive fraction after `apparatus`, 1 when not in the chain.
    double alive_after_apparatus(const Apparatus* apparatus) const;
    // 0 with the source off; else the alive of snapshot `index`, 1 outside the snapshots.
    double alive_after(int index) const;
    // `power` with the source on, else 0.
    double rate_scale() const;

Q_SIGNALS:
    void rebuilt(const QList<Snapshot>& snapshots, const QVariantMap& result);

private:
    void remove(QObject* apparatus);
    // Logs the refusals of this rebuild that the last one did not have.
    void report(QStringList refusals);

    QList<Apparatus*> m_components;
    std::optional<OrvaneSystem> m_system;
    QList<Snapshot> m_snapshots;
    QHash<const Apparatus*, double> m_alive_by_apparatus;
    QVariantMap m_result;
    QStringList m_refusals; // of the last rebuild
    bool m_source_on = true;
    bool m_dirty = false;
};
