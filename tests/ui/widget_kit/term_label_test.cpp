#include "ui/widget_kit/term_label.h"

#include "ui/theme/theme_builder.h"
#include "ui/widget_kit/kit_controls.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QTextLayout>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace WidgetKit;

namespace {

// The lines that the painter's word wrapping makes of `shown` at `width`, as the reader sees them.
QStringList lines_at(const QFont& font, const QString& shown, double width) {
    QTextLayout layout(shown, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList out;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        out << shown.mid(line.textStart(), line.textLength())
                   .remove(QChar(0x2060))
                   .replace(QChar(0x00A0), u' ')
                   .trimmed();
    }
    layout.endLayout();
    return out;
}

struct TermCase {
    const char* text;
    std::vector<const char*> whole; // terms that no line may split
};

const TermCase TERM_CASES[] = {
    {"0.577|rotten⟩ + 0.816|fresh⟩", {"0.577|rotten⟩", "0.816|fresh⟩"}},
    {"after P1:  0.707|↔⟩ + 0.707|lost@P1⟩", {"0.707|↔⟩", "0.707|lost@P1⟩"}},
    {"|red apple⟩ ↦ |rotten⟩ gradually", {"|red apple⟩", "|rotten⟩"}},
    {"⟨H|V⟩ = 0 and |α|² + |β|² = 1", {"⟨H|V⟩", "|α|²", "|β|²"}},
    {"transmission  cos²Δ = 50.0 %", {"50.0 %", "cos²Δ"}},
    {"singles: visibility 0.87, rate 25.0 %\nk = 2π/λ", {"25.0 %", "2π/λ"}},
};

} // namespace

TEST(TermLabel, LinesBreakOnlyBetweenTermsAtEveryWidth) {
    for (const QFont& font : {ThemeBuilder::symbol(16), ThemeBuilder::mono(500, 13)}) {
        for (const TermCase& c : TERM_CASES) {
            const QString text = QString::fromUtf8(c.text);
            SCOPED_TRACE(c.text);
            const QString shown = unbreakable_terms(text);
            // The glue is invisible: the same characters, the same width.
            EXPECT_EQ(QString(shown).remove(QChar(0x2060)).replace(QChar(0x00A0), u' '), text);
            EXPECT_DOUBLE_EQ(QFontMetricsF(font).horizontalAdvance(shown),
                             QFontMetricsF(font).horizontalAdvance(text));
            for (int width = 1; width <= QFontMetricsF(font).horizontalAdvance(text) + 1; ++width) {
                const QStringList lines = lines_at(font, shown, width);
                for (const char* term : c.whole) {
                    const bool kept = std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
                        return line.contains(QString::fromUtf8(term));
                    });
                    EXPECT_TRUE(kept)
                        << term << " split at " << width << " px: " << lines.join(" / ").toStdString();
                }
            }
        }
    }
}

// The kit's ket labels and readouts draw their lines by that rule: rendered in a narrow panel
// they look exactly like the text broken between its terms by hand.
TEST(TermLabel, KetLabelsAndReadoutsShowTheirTermsWhole) {
    struct Case {
        const char* name;
        QLabel* (*make)(QWidget*, const QString&, int);
        int size;
        const char* text;
        const char* fits;    // the widest first line that the label's width allows
        const char* by_hand; // the text as it must be shown
        const char* term;    // the term that the wrong break would split
    };
    const Case cases[] = {
        {"ket", ket_label, 14, "after P1:  0.707|↔⟩ + 0.707|lost@P1⟩", "after P1:  0.707|↔⟩ + 0.707|",
         "after P1:  0.707|↔⟩ +\n0.707|lost@P1⟩", "0.707|lost@P1⟩"},
        {"readout", readout, 13, "transmission  cos²Δ = 50.0 %", "transmission  cos²Δ = 50.0",
         "transmission  cos²Δ =\n50.0 %", "50.0 %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget panel;
        new QVBoxLayout(&panel);
        QLabel* label = c.make(&panel, QString::fromUtf8(c.text), c.size);
        EXPECT_EQ(label->text(), QString::fromUtf8(c.text));
        label->ensurePolished();
        const int width =
            int(std::ceil(QFontMetricsF(label->font()).horizontalAdvance(QString::fromUtf8(c.fits)))) + 2;
        label->setFixedSize(width, label->heightForWidth(width));

        QLabel reference(QString::fromUtf8(c.by_hand));
        reference.setTextFormat(Qt::PlainText);
        reference.setStyleSheet(label->styleSheet());
        reference.setFixedSize(label->size());
        const auto image = [](QWidget& w) {
            return w.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        };
        EXPECT_TRUE(image(*label) == image(reference)) << "not shown as: " << c.by_hand;
        // Nor does a layout squeeze the label below the term.
        EXPECT_GE(label->minimumSizeHint().width(),
                  QFontMetricsF(label->font()).horizontalAdvance(QString::fromUtf8(c.term)));
    }
}
