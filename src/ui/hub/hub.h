#pragma once
#include "ui/kit/screen.h"
#include "ui/kit/screen_context.h"

#include <vector>

class ChapterCard;
class SettingsOverlay;

// The start screen: the course's title and introduction, and one card per chapter with its
// reading progress. Built afresh on every visit, so the cards are always current.
class Hub final : public Screen {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Hub)
public:
    static constexpr int WIDE_COLUMN = 1180;
    static constexpr int GRID_SPACING = 18;
    // The introductory paragraph, course markup.
    static const QString INTRODUCTION;

    explicit Hub(const ScreenContext& context, QWidget* parent = nullptr);

    void on_resized() override;

    bool compact() const { return m_compact; }
    const std::vector<ChapterCard*>& cards() const { return m_cards; }
    SettingsOverlay* open_settings();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    int column_width() const;
    // Sizes the column, and the wide cards to two columns of it.
    void fit_column();

    AppState& m_state;
    ContentDB& m_content;
    bool m_compact = false;
    bool m_built = false;
    QWidget* m_column = nullptr;
    std::vector<ChapterCard*> m_cards;
};
