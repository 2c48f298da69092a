#pragma once
#include <QString>

// Text from outside (a link, a path, a file) shown back in the log or on screen. A line break
// in it could forge a log line, a NUL cut one short and a bidirectional override turn the rest
// of a sentence round, so such characters are shown by their code instead.
namespace Echo {

// `text` with every control character, line or paragraph separator and bidirectional
// formatting character written as "<U+XXXX>".
QString escaped(const QString& text);

} // namespace Echo
