#pragma once
#include "app/chapters.h"

#include <QWidget>
#include <optional>

// A small drawing of a chapter's experiment on a hub card: the introduction's coordinate
// system, the experiment's bench seen from above (laser, beam, polarizers, slit, detectors), or
// data points about a fringe curve for the interlude on data.
class ChapterThumbnail final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChapterThumbnail)
public:
    explicit ChapterThumbnail(QWidget* parent = nullptr);

    // The bench to draw; none draws the introduction's coordinate system.
    const std::optional<BenchSketch>& bench() const { return m_bench; }
    void set_bench(const std::optional<BenchSketch>& bench);
    // Without a bench: data points about a fringe curve instead of the coordinate system.
    bool data_sketch() const { return m_data_sketch; }
    void set_data_sketch(bool data);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<BenchSketch> m_bench;
    bool m_data_sketch = false;
};
