#pragma once
#include "app/chapters.h"

#include <QWidget>
#include <optional>

// A small drawing of a chapter's experiment on a hub card: the introduction's coordinate
// system, or the experiment's bench seen from above (laser, beam, polarizers, slit, detectors).
class ChapterThumbnail final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChapterThumbnail)
public:
    explicit ChapterThumbnail(QWidget* parent = nullptr);

    // The bench to draw; none draws the introduction's coordinate system.
    const std::optional<BenchSketch>& bench() const { return m_bench; }
    void set_bench(const std::optional<BenchSketch>& bench);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<BenchSketch> m_bench;
};
