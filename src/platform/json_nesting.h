#pragma once
#include <QByteArrayView>

// JSON parsers descend one level of the stack per nested array or object: a file of a few
// megabytes of "[" overflows it. This scan tells, without parsing, whether a text nests deeper
// than a reader is willing to follow.
namespace JsonNesting {

// True when no array or object in `json` lies more than `limit` levels deep. Brackets inside
// strings do not count; the text need not be valid JSON.
bool within(QByteArrayView json, int limit);

} // namespace JsonNesting
