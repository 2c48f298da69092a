/*
 * Accumulates simulated counts per named channel over a shared running time and formats them for
 * display. advance() draws each channel's counts for a time step from the system's random source
 * and adds them to the totals; same_predictions() tells whether two channel lists still describe
 * the same experiment.
 */
#include "lab_model/acquisition.h"

#include "engine/orvane_system.h"
#include "ui/kit/number_format.h"

#include <algorithm>
#include <cmath>

qint64 Acquisition::count(const QString& name) const {
    for (const Optics::ChannelCount& c : m_counts)
        if (c.name == name)
            return c.count;
    return 0;
}

void Acquisition::reset() {
    m_running = false;
    m_time = 0.0;
    m_counts.clear();
}

// Unlike reset(), this leaves m_running alone, so a run in progress goes on from zero.
void Acquisition::restart() {
    m_time = 0.0;
    m_counts.clear();
}

bool Acquisition::same_predictions(const AcquisitionChannels& a, const AcquisitionChannels& b) {
    if (a.size() != b.size())
        return false;
    // Channels are compared by position, so the same ones in another order count as different. A
    // rate of 5000 may differ by 5e-6, rates up to 1 by 1e-9.
    for (qsizetype i = 0; i < a.size(); ++i) {
        // Rates come from the same arithmetic each rebuild; only rounding noise is forgiven.
        const double tolerance = 1e-9 * std::max(1.0, std::abs(a[i].rate));
        if (a[i].name != b[i].name || std::abs(a[i].rate - b[i].rate) > tolerance)
            return false;
    }
    return true;
}

void Acquisition::advance(double dt, const AcquisitionChannels& channels, OrvaneSystem& dice) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0.0))
        return;
    m_time += dt;
    for (const AcquisitionChannel& channel : channels) {
        const qint64 drawn = dice.counts(channel.rate, dt);
        auto it = std::find_if(m_counts.begin(), m_counts.end(),
                               [&](const Optics::ChannelCount& c) { return c.name == channel.name; });
        // A channel that first appears in mid-run starts from this draw, though m_time already
        // covers the earlier steps.
        if (it == m_counts.end())
            m_counts.append({channel.name, drawn});
        else
            it->count += drawn;
    }
}

QString Acquisition::time_text() const {
    return QStringLiteral("t = %1 s").arg(NumberFormat::fixed(m_time, 1));
}

QString Acquisition::run_text() const {
    return m_running ? QStringLiteral("❚❚  Pause") : QStringLiteral("●  Run");
}

QString Acquisition::value_line(qint64 n, double time) {
    if (!(time > 0.0))
        return QStringLiteral("—");
    // 400 counts in 4 s read as 100 ± 5 per second, the error being √400 / 4.
    return QStringLiteral("%1   (%2 ± %3 /s)")
        .arg(n)
        .arg(NumberFormat::whole(double(n) / time), NumberFormat::whole(std::sqrt(double(n)) / time));
}

QString Acquisition::expect_line(double rate) {
    return QStringLiteral("expect %1 /s").arg(NumberFormat::whole(rate));
}
