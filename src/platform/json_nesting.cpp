/*
 * Counts open brackets in one pass over the bytes, steps over strings, and stops at the first
 * bracket beyond the limit.
 */
#include "platform/json_nesting.h"

namespace JsonNesting {

bool within(QByteArrayView json, int limit) {
    int depth = 0;
    bool in_string = false;
    bool escaped = false;
    for (const char c : json) {
        if (in_string) {
            // The byte after a backslash is skipped, so an escaped quote does not end the string.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            // With limit 2, "[[1]]" passes and "[[[" fails at its third bracket.
            if (++depth > limit)
                return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

} // namespace JsonNesting
