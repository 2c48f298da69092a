#pragma once
#include "lab_model/lab_hud_layout.h"

#include <QHash>
#include <QWidget>

class AcquisitionPanel;
class HudPanel;
class Inspector;
class LabHudChip;
class LabHudResults;
class LabHudSheet;
class QBoxLayout;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class StatePanel;

// The lab's user interface over the 3D view: the top bar (back, title, presets, photon switch),
// the four panels, the hint line and the chip that says what is going on; the presets move to
// a strip of their own when the top bar has no room for them, and on compact windows a sheet
// shows one panel at a time as a tab. Presses on empty parts go through to the lab below.
class LabHud final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LabHud)
public:
    static constexpr int TOP_SPACING = 14;
    static constexpr int PRESET_SPACING = 8;
    static constexpr char HINT[] = "drag: orbit   ·   shift-drag / middle: pan   ·   wheel: zoom   ·   "
                                   "F: reset view   ·   click: select";
    static constexpr char TOUCH_HINT[] = "drag: orbit   ·   two fingers: pan and pinch to zoom   ·   tap: select";

    // Named "Hud"; the results panel is `results_width` px wide on wide windows.
    LabHud(double results_width, QWidget* parent = nullptr);

    void set_chapter(const QString& kicker, const QString& title);
    void add_preset(QPushButton* button);

    // Lays everything out for a window of `window` px and keeps the size for later changes.
    void apply_layout(QSizeF window);
    // Lays out again when what the controls ask for has changed (a panel grew a line).
    void refit();
    // What the controls ask for now, for the texts of a compact or a wide layout.
    LabHudMeasures measure(bool compact);
    const LabHudLayout& layout_applied() const { return m_layout; }
    // Makes `key` the active tab, unfolds the sheet and lays out again.
    void show_tab(const QString& key);
    // Folds or unfolds the compact sheet and lays out again.
    void toggle_fold();
    const QString& active_tab() const;
    bool collapsed() const;
    bool compact() const { return m_layout.compact; }

    // True when a point of the HUD lies on one of its controls or panels (a touch there is
    // the HUD's, not the camera's).
    bool consumes(const QPoint& point) const;

    HudPanel* panel(const QString& key) const { return m_panels.value(key); }
    StatePanel* state_box() const { return m_state; }
    AcquisitionPanel* counting() const { return m_counting; }
    Inspector* inspector() const { return m_inspector; }
    LabHudResults* results() const { return m_results; }
    QWidget* presets_box() const { return m_presets; }
    QScrollArea* presets_strip() const { return m_strip; }
    QPushButton* back_button() const { return m_back; }
    QPushButton* photon_button() const { return m_photon; }
    // The menu button of set-ups and exports, and its menu ("Save set-up…", "Open set-up…",
    // "Copy link", "Export data…", "Export plot…"), which opens without a loop of its own.
    QPushButton* share_button() const { return m_share; }
    QMenu* share_menu() const { return m_share_menu; }
    // The menu's action of `key`: "save", "open", "link", "data", "plot"; nullptr for others.
    QAction* share_action(const QString& key) const;
    void open_share_menu();
    QLabel* title_label() const { return m_title; }
    QLabel* hint_label() const { return m_hint; }
    LabHudSheet* sheet() const { return m_sheet; }
    LabHudChip* chip() const { return m_chip; }

Q_SIGNALS:
    void back_pressed();
    void photon_pressed();
    // Before the share menu shows, so that its entries can follow the lab (a plot or none).
    void share_menu_opening();
    // After every layout, so that the camera can follow the sheet.
    void layout_changed(const LabHudLayout& layout);

private:
    void build_top_bar();
    void build_share_menu();
    void build_panels();
    void place_texts();
    void place_presets();
    void place_panels();
    void place_chip();

    double m_results_width;
    QSizeF m_window{1600.0, 900.0};
    LabHudLayout m_layout;
    LabHudMeasures m_measures;
    QString m_kicker;
    QString m_chapter_title;
    QString m_title_text;
    QWidget* m_top_bar = nullptr;
    QBoxLayout* m_top_layout = nullptr;
    QPushButton* m_back = nullptr;
    QLabel* m_title = nullptr;
    QWidget* m_presets = nullptr;
    QBoxLayout* m_presets_layout = nullptr;
    QPushButton* m_photon = nullptr;
    QPushButton* m_share = nullptr;
    QMenu* m_share_menu = nullptr;
    QScrollArea* m_strip = nullptr;
    QBoxLayout* m_strip_layout = nullptr;
    QLabel* m_hint = nullptr;
    QHash<QString, HudPanel*> m_panels;
    StatePanel* m_state = nullptr;
    AcquisitionPanel* m_counting = nullptr;
    Inspector* m_inspector = nullptr;
    LabHudResults* m_results = nullptr;
    LabHudSheet* m_sheet = nullptr;
    LabHudChip* m_chip = nullptr;
};
