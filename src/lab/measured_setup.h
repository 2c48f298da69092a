#pragma once
#include <QList>
#include <QString>
#include <QVariant>

class Apparatus;

// One setting a measurement was made with: a parameter of the apparatus labelled `label`, and
// its value; a real value matches within `tolerance`.
struct MeasuredSetting {
    QString label;
    QString param;
    QVariant value;
    double tolerance = 0.0;
};

// A set-up that was measured in the real experiment: a short name for lists ("P1 alone at
// 0°"), the settings it was measured with, and the reading to show beside the prediction.
struct MeasuredSetup {
    QString name;
    QList<MeasuredSetting> settings;
    QString reading;

    // Every setting holds on the apparatus of `chain`; a setting of an apparatus that is not
    // there, or of a parameter it lacks, does not.
    bool matches(const QList<Apparatus*>& chain) const;
};
using MeasuredSetups = QList<MeasuredSetup>;

// The first set-up of `setups` that the chain is in, or nullptr: a measured reading is shown
// only for the set-up it was measured with.
const MeasuredSetup* find_measured(const MeasuredSetups& setups, const QList<Apparatus*>& chain);
// "no polarizer · P1 alone at 0° · …": the names of the measured set-ups.
QString measured_names(const MeasuredSetups& setups);
