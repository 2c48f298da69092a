#pragma once
#include <QString>
#include <QStringList>

#include <vector>

class QTextDocument;

// The course's notation inside widget texts: "θ_in", "θ_P", "Ψ_0.25" and "e^{iks}" are written
// in the code and the content as plain text and shown typeset, with the part after "_" lowered
// and the part after "^" raised. The part is a braced group ("e^{ika}") or a run of letters and
// digits (a point between digits belongs to it: "Ψ_0.25"). A marker at the start of the text,
// after a space, or not followed by such a part stays as it is ("a_ b", "snake_").
namespace WidgetKit {

struct NotationRun {
    enum class Shift { Base, Sub, Super };
    QString text;
    Shift shift = Shift::Base;
};

// The runs of `s` in order; one base run for a text without notation. Word joiners (U+2060),
// which the line-break rules put between characters, are skipped when reading a marker.
std::vector<NotationRun> notation_runs(const QString& s);
// Whether `s` has any lowered or raised part.
bool has_notation(const QString& s);
// `s` as rich text: HTML-escaped, the parts in <sub> and <sup>, spaces and line breaks kept.
QString notation_html(const QString& s);
// `s` with its parts in Unicode's sub- and superscript letters where every character of a part
// has one (for places that take plain text only, such as drop-down entries); a part that
// cannot be written so keeps its marker.
QString notation_plain(const QString& s);
// Fills `doc` with `s`: the parts as sub- and superscripts, spaces and line breaks as written,
// lines wrapping at word boundaries only.
void notation_document(QTextDocument& doc, const QString& s);

} // namespace WidgetKit
