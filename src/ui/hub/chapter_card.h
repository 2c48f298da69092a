#pragma once
#include "app/chapters.h"
#include "ui/kit/screen_context.h"

#include <QFrame>

// One chapter on the hub: thumbnail, kicker, title, subtitle, reading progress and whether
// it has a 3D lab. Pressing it, or Enter or Space once Tab has reached it, opens the chapter
// where the reader left off.
class ChapterCard final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChapterCard)
public:
    // The least size of a wide card. A column too narrow for two of them makes them narrower.
    static constexpr QSize WIDE_SIZE{560, 150};

    // Shows the chapter's completion and solved exercises as they are now.
    ChapterCard(const ScreenContext& context, const ChapterRecord& chapter, bool compact,
                QWidget* parent = nullptr);

    QString chapter_id() const { return m_id; }
    void open() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    AppState& m_state;
    QString m_id;
};
