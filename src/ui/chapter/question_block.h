#pragma once
#include <QFrame>
#include <QString>

class QPushButton;
class RichTextLabel;

// A question to the reader with its answer kept out of sight until the reader asks for it, so
// that trying comes before reading the result. The reveal button works by mouse, by a tap, and
// from the keyboard (Tab to it, then Enter or Space); pressed again it hides the answer.
class QuestionBlock final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuestionBlock)
public:
    static constexpr char DEFAULT_TITLE[] = "Try it";
    static constexpr char SHOW[] = "Show the answer";
    static constexpr char HIDE[] = "Hide the answer";

    // `question` and `answer` are course markup, shown through ketify.
    QuestionBlock(const QString& title, const QString& question, const QString& answer,
                  QWidget* parent = nullptr);

    bool revealed() const { return m_revealed; }
    void set_revealed(bool revealed);
    void toggle() { set_revealed(!m_revealed); }

Q_SIGNALS:
    void revealed_changed(bool revealed);

private:
    bool m_revealed = false;
    QPushButton* m_button = nullptr;
    RichTextLabel* m_answer = nullptr;
};
