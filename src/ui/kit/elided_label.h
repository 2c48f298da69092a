#pragma once
#include <QLabel>

// A one-line label that cuts its text with an ellipsis when it does not fit, and then
// shows the whole text as its tooltip.
class ElidedLabel final : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ElidedLabel)
public:
    explicit ElidedLabel(const QString& text, QWidget* parent = nullptr);

    QString full_text() const { return m_text; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void elide();

    QString m_text;
};
