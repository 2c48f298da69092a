#pragma once
#include "engine/orvane_system.h"

#include <QString>
#include <memory>
#include <string>

// The state text of a snapshot, written when it is first read: a rebuild keeps the state after
// every apparatus, and only the texts that a panel shows are ever written. Reads like the
// QString it stands for; copies share the state and, once written, the text.
class SnapshotKet {
public:
    SnapshotKet() = default;
    // A text written already.
    SnapshotKet(const QString& text); // implicit: a text can be assigned
    // The state after an apparatus, to be written with `labels` (property/label → shown text)
    // and every "lost@" label as WidgetKit::shown_label writes it ("lost P1").
    SnapshotKet(const OrvaneSystem& state, std::shared_ptr<const LabelMap> labels);

    const QString& text() const;
    operator const QString&() const { return text(); }
    bool contains(const QString& part) const { return text().contains(part); }
    qsizetype size() const { return text().size(); }
    bool isEmpty() const { return text().isEmpty(); }
    std::string toStdString() const { return text().toStdString(); }

    friend bool operator==(const SnapshotKet& a, const SnapshotKet& b) { return a.text() == b.text(); }
    friend bool operator==(const SnapshotKet& a, const QString& b) { return a.text() == b; }
    friend bool operator==(const QString& a, const SnapshotKet& b) { return a == b.text(); }

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};
