#pragma once
#include <QWidget>

class Apparatus;
class QLabel;
struct Snapshot;

// One stage of the state panel: "Ψ2  after P1" with its share of photons, over the ket of the
// state after that apparatus. A left press on it asks to follow the beam that far.
class StatePanelRow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StatePanelRow)
public:
    static constexpr int LONG_KET = 70; // characters from which the ket line is set smaller
    static constexpr int KET_SIZE = 17;
    static constexpr int LONG_KET_SIZE = 14;
    static constexpr double DIMMED_OPACITY = 0.4;

    StatePanelRow(const Snapshot& snapshot, bool selected, bool dimmed, QWidget* parent = nullptr);

    Apparatus* apparatus() const { return m_apparatus; }
    bool dimmed() const { return m_dimmed; }
    QLabel* head() const { return m_head; }
    QLabel* share() const { return m_share; }
    QLabel* ket() const { return m_ket; }

Q_SIGNALS:
    void pressed(Apparatus* apparatus);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    Apparatus* m_apparatus;
    bool m_dimmed;
    QLabel* m_head = nullptr;
    QLabel* m_share = nullptr;
    QLabel* m_ket = nullptr;
};
