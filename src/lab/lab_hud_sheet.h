#pragma once
#include <QHash>
#include <QWidget>

class HudPanel;
class QPushButton;
struct LabHudLayout;

// The sheet of a compact lab HUD: a row of tabs, one per panel, and a fold button, above the
// panel of the active tab. Folded, only the tab row shows.
class LabHudSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LabHudSheet)
public:
    static constexpr int TAB_SPACING = 4;
    static constexpr int TAB_FONT_SIZE = 15;

    // Named "HudSheet".
    explicit LabHudSheet(QWidget* parent = nullptr);

    const QString& active_tab() const { return m_active; }
    bool collapsed() const { return m_collapsed; }
    void set_active_tab(const QString& key);
    void set_collapsed(bool collapsed);

    QPushButton* tab(const QString& key) const { return m_tabs.value(key); }
    QPushButton* fold_button() const { return m_fold; }
    // The least width of the tab row.
    double tab_row_width() const;

    // Shows the sheet where `layout` says, with the panels inside it: the active one under the
    // tab row unless folded, the others hidden.
    void hold(const LabHudLayout& layout, const QHash<QString, HudPanel*>& panels);

Q_SIGNALS:
    void tab_pressed(const QString& key);
    void fold_pressed();

private:
    void refresh_buttons();

    QString m_active;
    bool m_collapsed = false;
    QWidget* m_tab_row = nullptr;
    QHash<QString, QPushButton*> m_tabs;
    QPushButton* m_fold = nullptr;
};
