#pragma once
#include "lab/apparatus.h"
#include "lab_model/acquisition.h"

#include <QPointer>
#include <optional>

class LabBase;

// The part of a lab that counts simulated clicks on its channels as the counters record them,
// shows the counts on the counting panel and on the coincidence counter, and starts the count
// afresh when a rebuild changed a prediction.
class LabCounting final {
public:
    explicit LabCounting(LabBase& lab) : m_lab(lab) {}

    // The coincidence counter that shows the counts; none in labs without one.
    QPointer<Apparatus> display;

    const Acquisition& acquisition() const { return m_acquisition; }
    void toggle();
    void reset();
    void advance(double dt);
    // The counting panel and the counter, from the counts and the channels' expectations.
    void refresh();
    // After a rebuild: whether a prediction changed since the last one; the counts restart then.
    bool restart_if_changed();

private:
    LabBase& m_lab;
    Acquisition m_acquisition;
    std::optional<AcquisitionChannels> m_predicted; // the channels the current counts belong to
};
