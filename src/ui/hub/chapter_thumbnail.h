#pragma once
#include <QWidget>

// A small drawing of a chapter's experiment on a hub card: the introduction's coordinate
// system, or the experiment's bench seen from above (laser, beam, polarizers, slit, detectors).
class ChapterThumbnail final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChapterThumbnail)
public:
    explicit ChapterThumbnail(QWidget* parent = nullptr);

    QString chapter_id() const { return m_chapter_id; }
    void set_chapter_id(const QString& id);

    // What the bench of a chapter holds.
    static int polarizers(const QString& id);
    static bool has_slit(const QString& id);
    static bool has_second_beam(const QString& id);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_chapter_id = QStringLiteral("intro");
};
