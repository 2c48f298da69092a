#pragma once
#include <QFrame>

class QLabel;
class QPushButton;
class QTimer;

// A line over the view that says what is going on where the reader would not see it otherwise:
// that the beam is being followed up to a stage (with the way out), or a passing notice such as
// why a key did nothing. A notice shows for a few seconds, then the standing text returns.
class LabHudChip final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LabHudChip)
public:
    static constexpr int NOTICE_MS = 4000;

    // Named "HudChip".
    explicit LabHudChip(QWidget* parent = nullptr);

    // The standing text, with the button that ends it; empty: none.
    void set_standing(const QString& text, const QString& button_text);
    // A notice for NOTICE_MS; it stands over the standing text until then.
    void notify(const QString& text);
    // Whether the chip has anything to show.
    bool wanted() const;
    // The width that shows it on one line.
    int natural_width() const;

    QLabel* text_label() const { return m_text; }
    QPushButton* button() const { return m_button; }
    const QString& notice() const { return m_notice; }

Q_SIGNALS:
    void button_pressed();
    // What it shows changed: the HUD shows or hides it.
    void changed();

private:
    void refresh();

    QString m_standing;
    QString m_button_text;
    QString m_notice;
    QLabel* m_text = nullptr;
    QPushButton* m_button = nullptr;
    QTimer* m_timer = nullptr;
};
