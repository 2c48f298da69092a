#pragma once
#include <QList>
#include <QString>

class OrvaneSystem;

namespace Optics {

// One counting channel and its count, in the order the lab's counts list them.
struct ChannelCount {
    QString name;
    qint64 count = 0;
};
using ChannelCounts = QList<ChannelCount>;

} // namespace Optics

// A counting channel: a detector's label (or "D1·D2") and the counts per second it expects.
struct AcquisitionChannel {
    QString name;
    double rate = 0.0;

    bool operator==(const AcquisitionChannel&) const = default;
};
using AcquisitionChannels = QList<AcquisitionChannel>;

// The channel of D1's and D2's coincidences.
inline const QString COINCIDENCE_CHANNEL = QStringLiteral("D1·D2");

// Simulated counting electronics: while running, every channel gains Poisson-distributed
// counts at its expected rate. Counts are kept by name, in order of first count. A change of
// the set-up that changes a prediction restarts the count, so that counts made under the old
// set-up never stand beside the new expectation.
class Acquisition final {
public:
    bool running() const { return m_running; }
    double time() const { return m_time; }
    const Optics::ChannelCounts& counts() const { return m_counts; }
    // The count under `name`, 0 when it has none.
    qint64 count(const QString& name) const;

    void toggle() { m_running = !m_running; }
    // Stopped, no time counted, no counts.
    void reset();
    // No time counted and no counts, running or not as before.
    void restart();
    // Whether two channel lists predict the same: the same names in order, the same rates.
    static bool same_predictions(const AcquisitionChannels& a, const AcquisitionChannels& b);
    // Counts dt seconds on every channel, drawing from `dice`; nothing when dt is 0 or less.
    void advance(double dt, const AcquisitionChannels& channels, OrvaneSystem& dice);

    // "t = 1.5 s".
    QString time_text() const;
    // The run button: "❚❚  Pause" while running, "●  Run" otherwise.
    QString run_text() const;
    // "n   (rate ± uncertainty /s)" once time has been counted, else "—".
    static QString value_line(qint64 n, double time);
    // "expect 580 /s".
    static QString expect_line(double rate);

private:
    bool m_running = false;
    double m_time = 0.0;
    Optics::ChannelCounts m_counts;
};
