#pragma once
#include "lab_model/acquisition.h"

#include <QFont>
#include <QList>
#include <QWidget>

class QBoxLayout;
class QCheckBox;
class QLabel;
class QPushButton;

// The counting panel: a header with the run and reset buttons, the counting time (counted
// since the last change of the set-up), the photon-mode line, and one row per channel with its
// counts and measured rate over its expected rate.
class AcquisitionPanel final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AcquisitionPanel)
public:
    static constexpr int NAME_WIDTH = 56;
    static constexpr int SMALL_SIZE = 12;
    static constexpr char SINCE_CHANGE[] = "counting since the last change";
    static constexpr char REALISTIC[] = "Realistic detectors";

    explicit AcquisitionPanel(QWidget* parent = nullptr);

    // Button texts, time, and the rows (rebuilt when the channel names change).
    void refresh(const Acquisition& acquisition, const AcquisitionChannels& channels);
    // Hidden while `text` is empty.
    void set_photon_line(const QString& text);
    // The height that shows the header, the time, the photon line and every row at `width`.
    int wanted_height(int width) const;

    QLabel* time_label() const { return m_time; }
    QLabel* since_label() const { return m_since; }
    QPushButton* run_button() const { return m_run; }
    QPushButton* reset_button() const { return m_reset; }
    // The switch between ideal counters and real detectors; off until set.
    QCheckBox* realistic_switch() const { return m_realistic; }
    // Shows the switch's state without announcing it.
    void set_realistic(bool on);
    QLabel* photon_line() const { return m_photon_line; }
    QStringList row_names() const;
    // The value and expectation lines of the row named `name`; nullptr when there is none.
    QLabel* value_line(const QString& name) const;
    QLabel* expect_line(const QString& name) const;

Q_SIGNALS:
    void run_pressed();
    void reset_pressed();
    void realistic_toggled(bool on);

private:
    struct Row {
        QString name;
        QWidget* widget = nullptr;
        QLabel* value = nullptr;
        QLabel* expect = nullptr;
    };
    void rebuild_rows(const AcquisitionChannels& channels);
    void keep_widths();
    const Row* row(const QString& name) const;

    QLabel* m_time = nullptr;
    QLabel* m_since = nullptr;
    QFont m_measured_font; // the font the widths were measured in
    QPushButton* m_run = nullptr;
    QPushButton* m_reset = nullptr;
    QCheckBox* m_realistic = nullptr;
    QLabel* m_photon_line = nullptr;
    QBoxLayout* m_rows_layout = nullptr;
    QWidget* m_rows_box = nullptr;
    QList<Row> m_rows;
};
