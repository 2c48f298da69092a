#pragma once
#include "app/content_image.h"

#include <QImage>
#include <QWidget>

// Draws a content picture centred, with its aspect kept and smooth filtering, rendered for the
// size it is drawn at. Takes no mouse input.
class PictureView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PictureView)
public:
    explicit PictureView(QWidget* parent = nullptr);

    void set_picture(const ContentImage& picture);
    const ContentImage& picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ContentImage m_picture;
    QImage m_rendered; // kept until the size or the picture changes
};
