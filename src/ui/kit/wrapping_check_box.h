#pragma once
#include <QCheckBox>

// A check box whose text wraps between words instead of being cut when the box is narrower than
// its text, so that a long setting reads whole on a phone. Otherwise a QCheckBox: the same
// states, signals and theme look.
class WrappingCheckBox final : public QCheckBox {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WrappingCheckBox)
public:
    explicit WrappingCheckBox(const QString& text, QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    // Where the text goes in a box of `width`, as the style lays out the box's contents.
    QRect text_rect(int width) const;
    int text_height(int width) const;
};
