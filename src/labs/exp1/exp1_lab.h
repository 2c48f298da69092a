#pragma once
#include "lab/lab_base.h"

#include <QPointer>

class QLabel;
namespace Optics {
class Detector;
class Laser;
class Polarizer;
} // namespace Optics

// The three-polarizer experiment: a violet laser prepared at 45°, three polarizers that can be
// put in or out of the beam and turned, and a single-photon detector. The results panel shows
// the predicted transmission and rate, the rate measured in the real experiment when the
// set-up is one that was measured (else which ones were), the product of the cos² factors, and
// the tally of photon mode, which starts afresh whenever the prediction changes.
class Exp1Lab final : public LabBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Exp1Lab)
public:
    static constexpr double I0 = 1159.0; // photons/s of the laser, the lab's 100 %

    struct Tally {
        int detected = 0;
        int lost = 0;
    };

    Exp1Lab(const ScreenContext& context, const QString& chapter_id);

    Optics::Laser* laser() const { return m_laser; }
    Optics::Polarizer* p1() const { return m_p1; }
    Optics::Polarizer* p2() const { return m_p2; }
    Optics::Polarizer* p3() const { return m_p3; }
    Optics::Detector* detector() const { return m_detector; }
    const Tally& tally() const { return m_tally; }

protected:
    void build() override;
    void on_rebuilt(const QList<Snapshot>& snapshots, const QVariantMap& result) override;
    void _photon_arrived(const Photon& photon, Apparatus* at) override;
    void on_counting_restarted() override;

private:
    struct Setting {
        bool in;
        double angle;
    };
    void add_polarizer_preset(const QString& text, Setting a, Setting b, Setting c, const QString& tooltip);
    void refresh_tally();

    Optics::Laser* m_laser = nullptr;
    Optics::Polarizer* m_p1 = nullptr;
    Optics::Polarizer* m_p2 = nullptr;
    Optics::Polarizer* m_p3 = nullptr;
    Optics::Detector* m_detector = nullptr;
    Tally m_tally;
    QPointer<QLabel> m_tally_label;
};
