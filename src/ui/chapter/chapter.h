#pragma once
#include "ui/screen.h"

class QLabel;

// The chapter reader. (A first version that shows where the reader is.)
class Chapter final : public Screen {
    Q_OBJECT
public:
    explicit Chapter(QWidget* parent = nullptr);
    void setup(const QString& id, int page) override;
    void on_resized() override {}

    QString chapter_id() const { return m_id; }
    int page() const { return m_page; }

private:
    QString m_id;
    int m_page = 0;
    QLabel* m_title = nullptr;
};
