#include "lab/lab_setups.h"

#include "app/app_state.h"
#include "lab/apparatus.h"
#include "lab/lab_base.h"
#include "lab/lab_hud.h"
#include "lab/lab_hud_chip.h"
#include "lab/lab_log.h"
#include "lab/lab_setup_apply.h"
#include "lab/lab_share.h"
#include "platform/log.h"

void LabSetups::start() {
    record_defaults();
    new LabShare(m_lab); // a child of the lab, at work behind the share menu
    open_route_setup();
}

void LabSetups::record_defaults() {
    for (const Apparatus* app : m_lab.findChildren<Apparatus*>(Qt::FindDirectChildrenOnly))
        for (const NamedParam& p : app->params())
            if (const QString key = app->label + u'.' + p.name; !m_defaults.contains(key))
                m_defaults.insert(key, p.spec.value);
    m_default_data_choice = m_lab.data_choice();
}

QVariant LabSetups::default_param(const QString& label, const QString& name) const {
    return m_defaults.value(label + u'.' + name);
}

void LabSetups::open_route_setup() {
    const Route& route = m_lab.state().current_route;
    // The route that opened this lab; the chapter of a developer page may lend its lab to it.
    if (route.screen != QStringLiteral("lab") || route.settings.isEmpty())
        return;
    // A lab made only to try a set-up (another lab's route is current) takes no route set-up.
    if (m_lab.state().chapter(route.id).lab != m_lab.state().chapter(m_lab.chapter_id).lab)
        return;
    const LabSetup::Read read = LabSetup::from_query(m_lab.chapter_id, route.settings);
    m_route_refusal = read.setup ? LabSetupApply::apply(m_lab, *read.setup)
                                 : QStringLiteral("Set-up not opened: ") + read.error +
                                       QStringLiteral(" Nothing was changed.");
    if (!m_route_refusal.isEmpty())
        refuse(m_route_refusal);
}

bool LabSetups::open(const LabSetup& setup) {
    const QString refusal = LabSetupApply::apply(m_lab, setup);
    if (!refusal.isEmpty())
        refuse(refusal);
    return refusal.isEmpty();
}

void LabSetups::refuse(const QString& why) {
    Log::warning(lab_log(), why);
    m_lab.hud()->chip()->notify(why);
}
