#pragma once
#include "lab_model/lab_setup.h"

#include <QHash>
#include <QString>
#include <QVariant>

class LabBase;

// The part of a lab that knows its start and opens set-ups in it: the parameters as built, the
// set-up of the route into the lab, set-ups opened later, and the share menu at work.
class LabSetups final {
public:
    explicit LabSetups(LabBase& lab) : m_lab(lab) {}

    // Once the lab is built: remembers every parameter and the data set as its start, opens the
    // route's set-up and puts the share menu to work.
    void start();
    // The value a parameter had when the lab had been built; invalid when it had none.
    QVariant default_param(const QString& label, const QString& name) const;
    int default_data_choice() const { return m_default_data_choice; }
    // Opens a set-up in the lab; on refusal the chip says why (and the log). See LabSetupApply.
    bool open(const LabSetup& setup);
    // Why the set-up of the route into the lab was refused; empty when none was or it opened.
    const QString& route_refusal() const { return m_route_refusal; }

private:
    void record_defaults();
    // The set-up that the route into this lab carries (a link, a chapter's lab block).
    void open_route_setup();
    void refuse(const QString& why);

    LabBase& m_lab;
    QHash<QString, QVariant> m_defaults; // "label.name" → value after build()
    int m_default_data_choice = 0;
    QString m_route_refusal;
};
