#include "lab/lab_controller.h"

#include "lab/optics/laser.h"
#include "lab/optics/spdc_source.h"
#include "platform/frame_loop.h"

#include <algorithm>

namespace {

bool has_property(const std::vector<PropertyInfo>& properties, const std::string& name) {
    return std::any_of(properties.begin(), properties.end(),
                       [&name](const PropertyInfo& p) { return p.name == name; });
}

// The basis labels of the polarization shown bare, absorbed light as "lost " + apparatus label.
QString ket_text(const OrvaneSystem& system, const std::vector<PropertyInfo>& properties, LabelMap map) {
    constexpr std::string_view prefix = orvane::LOST_PREFIX;
    for (const PropertyInfo& p : properties)
        for (const std::string& l : p.labels)
            if (l.starts_with(prefix))
                map[p.name + "/" + l] = "lost " + l.substr(prefix.size());
    return QString::fromStdString(system.ket_text_mapped(map));
}

} // namespace

LabController::LabController(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("Controller"));
}

Apparatus* LabController::add(Apparatus* apparatus) {
    if (!apparatus)
        return nullptr;
    m_components.append(apparatus);
    connect(apparatus, &Apparatus::param_changed, this, &LabController::mark_dirty);
    connect(apparatus, &QObject::destroyed, this, &LabController::remove);
    return apparatus;
}

void LabController::remove(QObject* gone) {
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
    m_dirty = false;
    OrvaneSystem& system = m_system.emplace(OrvaneSystem::with_seed(SEED));
    m_snapshots.clear();
    m_alive_by_apparatus.clear();

    LabelMap labels;
    for (const std::string& l : ctx.live)
        labels[ctx.pol + "/" + l] = l;

    double alive = 1.0;
    m_source_on = true;
    for (qsizetype i = 0; i < m_components.size(); ++i) {
        Apparatus* apparatus = m_components[i];
        const LabContext c = ctx.merged(apparatus->ctx_overrides);
        apparatus->apply(system, c);
        const std::vector<PropertyInfo> properties = system.get_properties();
        if (const auto* laser = qobject_cast<const Optics::Laser*>(apparatus)) {
            alive = 1.0;
            m_source_on = laser->is_on();
            power = laser->param_real(QStringLiteral("power"));
        } else if (has_property(properties, c.pol)) {
            Query reaches{.alive = {c.pol}};
            for (const std::string& p : c.extra_alive)
                if (has_property(properties, p))
                    reaches.alive.push_back(p);
            alive = system.probability(reaches);
        }
        if (const auto* source = qobject_cast<const Optics::SPDCSource*>(apparatus))
            power = source->param_real(QStringLiteral("pairs"));
        m_alive_by_apparatus.insert(apparatus, alive);
        m_snapshots.append({apparatus->label, QStringLiteral("Ψ%1").arg(i),
                            ket_text(system, properties, labels), alive, apparatus});
        apparatus->refresh_visual();
    }

    m_result = finish_hook ? finish_hook(system, ctx) : QVariantMap();
    // Draws after the rebuild (photon outcomes) differ from run to run; the rebuild itself never.
    system.reseed(std::uint64_t(FrameLoop::ticks_usec()));
    Q_EMIT rebuilt(m_snapshots, m_result);
}

double LabController::alive_after_apparatus(const Apparatus* apparatus) const {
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
