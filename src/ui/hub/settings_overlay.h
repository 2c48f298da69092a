#pragma once
#include "app/settings.h"
#include "ui/kit/overlay.h"

class AppState;
class QCheckBox;
class QPushButton;

// The settings sheet over the hub: reduced motion, equation tooltips, 3D quality, the touch
// gestures and keys of the reader and the labs, a note about the course, and the progress
// reset, which asks before it acts. Every change is saved at once. Closing releases it.
class SettingsOverlay final : public Overlay {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SettingsOverlay)
public:
    // Reads the settings and the window's size once, now.
    SettingsOverlay(AppState& state, QWidget* hub);

    void dismiss() override;
    // The first press on "Reset progress" only asks; the progress goes once the reader confirms.
    void ask_reset();
    void cancel_reset();
    void reset_progress();

    // The quality items in index order, for a compact or a wide window.
    static QStringList quality_items(bool compact);

private:
    QWidget* build_quality_row(bool compact);
    QWidget* build_save_notice();
    // A box named after the setting's key, ticked when the setting is true.
    QCheckBox* setting_box(const QString& text, QLatin1String key, bool Settings::*flag);
    QWidget* build_reset_question();
    // Changes the settings and saves them at once.
    template <class Change>
    void save(Change&& change);

    AppState& m_state;

    QPushButton* m_reset = nullptr;
    QWidget* m_reset_question = nullptr;
};
