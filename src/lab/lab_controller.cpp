/*
 * A changed parameter or a destroyed apparatus marks the chain dirty, and one deferred rebuild()
 * then runs the components in list order, which is the order of their operations on the state. The
 * snapshots, alive fractions, rate and result it leaves behind are what the queries read. Until
 * that rebuild has run, they still answer for the previous parameters.
 */
#include "lab/lab_controller.h"

#include "lab/lab_log.h"
#include "lab/optics/laser.h"
#include "lab/optics/spdc_source.h"
#include "platform/frame_loop.h"
#include "platform/log.h"

#include <memory>

LabController::LabController(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("Controller"));
}

Apparatus* LabController::add(Apparatus* apparatus) {
    if (!apparatus)
        return nullptr;
    // Adding alone schedules no rebuild; the caller starts one when the chain is complete.
    m_components.append(apparatus);
    connect(apparatus, &Apparatus::param_changed, this, &LabController::mark_dirty);
    connect(apparatus, &QObject::destroyed, this, &LabController::remove);
    return apparatus;
}

void LabController::remove(QObject* gone) {
    // QObject emits destroyed() from its own destructor, when the Apparatus part is already gone,
    // so the pointers are compared but not dereferenced. The records are purged at once because
    // they would dangle until the deferred rebuild.
    const auto is_gone = [gone](const Apparatus* a) { return static_cast<const QObject*>(a) == gone; };
    m_components.removeIf(is_gone);
    m_snapshots.removeIf([&is_gone](const Snapshot& s) { return is_gone(s.apparatus); });
    m_alive_by_apparatus.removeIf([&is_gone](const auto& entry) { return is_gone(entry.key()); });
    mark_dirty();
}

void LabController::mark_dirty() {
    if (m_dirty)
        return;
    m_dirty = true;
    // A direct rebuild in the meantime clears the flag and makes this one unnecessary.
    FrameLoop::instance().call_deferred(this, [this] {
        if (m_dirty)
            rebuild();
    });
}

void LabController::rebuild() {
    // Cleared first, so that a parameter changed during the rebuild schedules another one.
    m_dirty = false;
    OrvaneSystem& system = m_system.emplace(OrvaneSystem::with_seed(SEED));
    m_snapshots.clear();
    m_alive_by_apparatus.clear();

    // Shared by every snapshot of this rebuild; the texts are written only when read.
    auto labels = std::make_shared<LabelMap>();
    for (const std::string& l : ctx.live)
        (*labels)[ctx.pol + "/" + l] = l;

    // A refused engine call names the apparatus that made it.
    const Apparatus* applying = nullptr;
    QStringList refusals;
    system.set_diagnostics([&applying, &refusals](const Refusal& refusal) {
        refusals << QStringLiteral("%1: the engine refused %2 (%3)")
                        .arg(applying->label, QString::fromStdString(refusal.operation),
                             QString::fromStdString(refusal.reason));
    });

    double alive = 1.0;
    m_source_on = true;
    for (qsizetype i = 0; i < m_components.size(); ++i) {
        Apparatus* apparatus = m_components[i];
        // Overrides hold for this apparatus only; the next one starts from ctx again.
        const LabContext c = ctx.merged(apparatus->ctx_overrides);
        applying = apparatus;
        apparatus->apply(system, c);
        applying = nullptr;
        if (const auto* laser = qobject_cast<const Optics::Laser*>(apparatus)) {
            // A laser starts the count afresh. For another apparatus whose pol property isn't in
            // the system, the previous fraction carries over.
            alive = 1.0;
            m_source_on = laser->is_on();
            power = laser->param_real(Optics::Laser::POWER);
        } else if (const int pol = system.property_index(c.pol); pol >= 0) {
            if (c.extra_alive.empty()) {
                alive = system.alive_probability(pol);
            } else {
                // One joint query, since the losses of several properties may be correlated and
                // their separate probabilities can't simply be multiplied. Extra properties not
                // yet in the system are left out.
                Query reaches{.alive = {c.pol}};
                for (const std::string& p : c.extra_alive)
                    if (system.property_index(p) >= 0)
                        reaches.alive.push_back(p);
                alive = system.probability(reaches);
            }
        }
        // Runs after the laser branch, so a pair source later in the chain replaces the laser's
        // power with its pair rate.
        if (const auto* source = qobject_cast<const Optics::SPDCSource*>(apparatus))
            power = source->param_real(QStringLiteral("pairs"));
        m_alive_by_apparatus.insert(apparatus, alive);
        m_snapshots.append(
            {apparatus->label, QStringLiteral("Ψ%1").arg(i), SnapshotKet(system, labels), alive, apparatus});
        apparatus->refresh_visual();
    }

    // The handler refers to locals of this function, but m_system outlives them; it also needs
    // `applying`, which is null from here on.
    system.set_diagnostics({});
    report(refusals);

    m_result = finish_hook ? finish_hook(system, ctx) : QVariantMap();
    // Draws after the rebuild (photon outcomes) differ from run to run; the rebuild itself never.
    system.reseed(FrameLoop::next_seed());
    // Emitted last, so that slots find the records complete and the system reseeded.
    Q_EMIT rebuilt(m_snapshots, m_result);
}

void LabController::report(QStringList refusals) {
    // A fault stays while a slider is dragged: a refusal that the previous rebuild reported too
    // is not repeated, so the log shows each once, not once a frame.
    refusals.removeDuplicates();
    for (const QString& line : refusals)
        if (!m_refusals.contains(line))
            Log::warning(lab_log(), line);
    // Replaced even by an empty list: a refusal seen in rebuilds 1 and 2, absent in 3 and back in
    // 4 is logged at 1 and 4.
    m_refusals = refusals;
}

double LabController::alive_after_apparatus(const Apparatus* apparatus) const {
    // Checked first, because the stored fractions are computed as for an open source.
    if (!m_source_on)
        return 0.0;
    return m_alive_by_apparatus.value(apparatus, 1.0);
}

double LabController::alive_after(int index) const {
    if (!m_source_on)
        return 0.0;
    if (index < 0 || index >= m_snapshots.size())
        return 1.0;
    return m_snapshots[index].alive;
}

double LabController::rate_scale() const { return m_source_on ? power : 0.0; }
