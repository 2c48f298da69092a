#pragma once
#include <QLabel>

class QTextDocument;

namespace WidgetKit {

// `s` as lines may break it: only at spaces, and not at a space inside a ket "|…⟩" nor at the
// one between a number and its "%". Word joiners and no-break spaces carry the rule, so the
// text looks the same.
QString unbreakable_terms(const QString& s);

// A plain-text label that, when it wraps, breaks lines only between terms (unbreakable_terms):
// Qt's own line breaking would split "0.577|rotten⟩" after the bar. Its notation is typeset
// ("|Ψ_0⟩" with a lowered 0, kit_notation.h). text() stays as set.
class TermLabel final : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TermLabel)
public:
    explicit TermLabel(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The size of the text wrapped to `width`, margins included.
    QSize wrapped(int width) const;
    // `doc` holding the text, typeset, wrapped to `width`.
    void lay_out(QTextDocument& doc, int width) const;
};

} // namespace WidgetKit
