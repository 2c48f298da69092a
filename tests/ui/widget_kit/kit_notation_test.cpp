#include "ui/widget_kit/kit_notation.h"

#include "support/shown_widget.h"
#include "ui/widget_kit/kit_controls.h"
#include "ui/widget_kit/term_label.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

using WidgetKit::NotationRun;

namespace {

// The runs written as "base[_sub][^super]".
QString spelled(const QString& s) {
    QString out;
    for (const NotationRun& run : WidgetKit::notation_runs(s)) {
        switch (run.shift) {
        case NotationRun::Shift::Base:
            out += run.text;
            break;
        case NotationRun::Shift::Sub:
            out += "[_" + run.text + "]";
            break;
        case NotationRun::Shift::Super:
            out += "[^" + run.text + "]";
            break;
        }
    }
    return out;
}

} // namespace

TEST(KitNotation, MarkersLowerOrRaiseTheFollowingPart) {
    struct Case {
        QString given;
        QString runs;
        QString plain;
    };
    const Case cases[] = {
        {"θ_in", "θ[_in]", "θᵢₙ"},
        {"polarizer axis θ_P", "polarizer axis θ[_P]", "polarizer axis θ_P"}, // no subscript P in Unicode
        {"cos²(θ_P − θ_in)", "cos²(θ[_P] − θ[_in])", "cos²(θ_P − θᵢₙ)"},
        {"e^{iks} = cos ks", "e[^iks] = cos ks", "eⁱᵏˢ = cos ks"},
        {"|e^{iks}|² = 1", "|e[^iks]|² = 1", "|eⁱᵏˢ|² = 1"},
        {"|Ψ_0.25⟩ = x", "|Ψ[_0.25]⟩ = x", "|Ψ_0.25⟩ = x"},
        {"|Ψ_1.⟩", "|Ψ[_1].⟩", "|Ψ₁.⟩"}, // a point belongs to the part only between digits
        {"Ψ_0", "Ψ[_0]", "Ψ₀"},
        // Not notation: a marker at the start, after a space, before a space or at the end, or
        // before an unclosed brace.
        {"_x", "_x", "_x"},
        {"a _x", "a _x", "a _x"},
        {"a_ b", "a_ b", "a_ b"},
        {"snake_", "snake_", "snake_"},
        {"e^{iks", "e^{iks", "e^{iks"},
        {"no notation", "no notation", "no notation"},
        {"", "", ""},
        // Word joiners put between characters by the line-break rules are read through; the one
        // before the marker stays, holding the part to its letter.
        {QString("θ\u2060_\u2060i\u2060n"), QString("θ\u2060[_in]"), QString("θ\u2060ᵢₙ")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(spelled(c.given), c.runs) << c.given.toStdString();
        EXPECT_EQ(WidgetKit::notation_plain(c.given), c.plain) << c.given.toStdString();
        EXPECT_EQ(WidgetKit::has_notation(c.given), c.runs.contains("[")) << c.given.toStdString();
    }
    EXPECT_EQ(WidgetKit::notation_html("a<b θ_in"),
              "<span style=\"white-space: pre-wrap\">a&lt;b θ<sub>in</sub></span>");
}

TEST(KitNotation, TypesetKetsBreakOnlyBetweenTerms) {
    // As a term label lays a typeset text out: notation runs over the text with its kets glued.
    const QString s = "|Ψ_0.25⟩ = 0.775|red⟩ + 0.321|rotten⟩ + 0.577|eaten⟩ + 0.707|lost P1⟩";
    QFont font("DejaVu Sans");
    font.setPixelSize(16);
    for (const int width : {60, 90, 140, 220}) {
        QTextDocument doc;
        doc.setDefaultFont(font);
        doc.setDocumentMargin(0);
        WidgetKit::notation_document(doc, WidgetKit::unbreakable_terms(s));
        doc.setTextWidth(width);
        doc.size(); // lays it out
        QStringList lines;
        for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
            for (int i = 0; i < block.layout()->lineCount(); ++i) {
                const QTextLine line = block.layout()->lineAt(i);
                lines << block.text().mid(line.textStart(), line.textLength()).remove(QChar(0x2060));
            }
        EXPECT_GE(lines.size(), 3) << width; // it does wrap
        for (const QString& line : lines)
            EXPECT_EQ(line.count('|'), line.count(QChar(0x27E9)))
                << width << " px: a ket broken in \"" << line.toStdString() << "\"";
        EXPECT_EQ(doc.toPlainText().remove(QChar(0x2060)).remove(QChar(0x00A0)).remove(' '),
                  QString(s).remove('_').remove(' '));
    }
}
