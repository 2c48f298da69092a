#pragma once
#include <QList>
#include <QWidget>
#include <functional>

class Apparatus;
class QBoxLayout;
class QLabel;
class StatePanelRow;
struct Snapshot;

// The list of the state panel: the quantum state after every apparatus, one row per snapshot,
// the selected stage in pink and the stages beyond the followed one dimmed; a banner first
// while the shutter is closed.
class StatePanel final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StatePanel)
public:
    static constexpr int ROW_SPACING = 6;

    explicit StatePanel(QWidget* parent = nullptr);

    void refresh(const QList<Snapshot>& snapshots, bool source_on, const Apparatus* selected,
                 const std::function<bool(const Apparatus*)>& beyond_focus);

    const QList<StatePanelRow*>& rows() const { return m_rows; }

Q_SIGNALS:
    // A stage was clicked.
    void stage_pressed(Apparatus* apparatus);

private:
    void clear();

    QBoxLayout* m_layout = nullptr;
    QLabel* m_banner = nullptr;
    QList<StatePanelRow*> m_rows;
};
