#pragma once
#include "lab/apparatus.h"
#include "lab_model/acquisition.h"

#include <QList>
#include <QString>

namespace Optics {

// The counting electronics: shows the lab's live counts on its label.
class CoincidenceCounter final : public Apparatus {
    Q_OBJECT
public:
    explicit CoincidenceCounter(const QString& label = QStringLiteral("CC"));

    const ChannelCounts& counts() const { return m_counts; }
    // Keeps the counts (implicitly shared, so handing over the lab's list costs no copy) and
    // refreshes the label.
    void set_counts(const ChannelCounts& counts);

    // "CC · idle" without counts; else the label, a line break and "D1 12   D2 9   D1·D2 4".
    QString summary() const override;

private:
    ChannelCounts m_counts;
};

} // namespace Optics
