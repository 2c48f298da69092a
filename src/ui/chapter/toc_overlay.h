#pragma once
#include "ui/chapter/overlay.h"

class TableOfContents;

// The compact chapter screen's table of contents, laid over the page below the top bar:
// the entries, then the way into the lab (when there is one) and back to the experiments.
class TocOverlay final : public Overlay {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TocOverlay)
public:
    static constexpr int TOP = 64;

    // Takes `contents` into its panel. Starts closed.
    TocOverlay(QWidget* parent, TableOfContents* contents, const QString& chapter_id, bool has_lab);

    void dismiss() override { hide(); }
    void toggle() { setVisible(isHidden()); }
};
