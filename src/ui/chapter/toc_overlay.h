#pragma once
#include "ui/kit/overlay.h"

#include <QPointer>

class AppState;
class TableOfContents;

// The compact chapter screen's table of contents, laid over the page below the top bar:
// the entries, then the way into the lab (when there is one) and back to the experiments.
// The panel starts TOP units down, or lower where the top bar reaches further.
class TocOverlay final : public Overlay {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TocOverlay)
public:
    static constexpr int TOP = 64;

    // Takes `contents` into its panel, which keeps below `top_bar`. Starts closed.
    TocOverlay(AppState& state, QWidget* parent, TableOfContents* contents, const QString& chapter_id,
               bool has_lab, QWidget* top_bar);

    void dismiss() override { hide(); }
    void toggle() { setVisible(isHidden()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void place_panel();

    QPointer<QWidget> m_top_bar;
};
