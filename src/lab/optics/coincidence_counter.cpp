/*
 * Displays counts that are made elsewhere: set_counts receives them and summary turns them into
 * label text. It has no effect on the quantum state.
 */
#include "lab/optics/coincidence_counter.h"

#include <QStringList>

namespace Optics {

CoincidenceCounter::CoincidenceCounter(const QString& label) {
    this->label = label;
    display_name = QStringLiteral("Coincidence counter");
    model = QStringLiteral("coincidence_counter");
    description = QStringLiteral(
        "The detectors' pulses come here. Each channel is counted, and two pulses arriving within "
        "a 10 ns window are counted as a coincidence: both photons of one pair were detected. "
        "Press Run in the COUNTING panel to start an acquisition.");
}

void CoincidenceCounter::set_counts(const ChannelCounts& counts) {
    // Stored before the refresh, so that the label is built from the new counts.
    m_counts = counts;
    refresh_visual();
}

QString CoincidenceCounter::summary() const {
    // Only an empty list means idle; a channel at zero is still listed, as "D1 0".
    if (m_counts.isEmpty())
        return QStringLiteral("%1 · idle").arg(label);
    QStringList channels;
    for (const ChannelCount& c : m_counts)
        channels << QStringLiteral("%1 %2").arg(c.name, QString::number(c.count));
    return label + QLatin1Char('\n') + channels.join(QStringLiteral("   "));
}

} // namespace Optics
