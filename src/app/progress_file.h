#pragma once
#include "app/settings.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <map>
#include <optional>
#include <set>

// What the reader has done in one chapter.
struct ProgressRecord {
    int page = 0;       // page shown last
    int pages_seen = 0; // one more than the highest page ever shown
    bool lab_visited = false;
    std::optional<int> total; // pages of the chapter when a page was last shown

    bool operator==(const ProgressRecord&) const = default;
};

using ProgressMap = std::map<QString, ProgressRecord>;
// Per chapter, the ids of the exercises the reader has answered right.
using SolvedMap = std::map<QString, std::set<QString>>;

// The progress file: {"progress": {id: record}, "solved": {id: [exercise ids]}, "settings": {...},
// "reset": n}, compact JSON. Files without "solved" are files of readers who solved nothing yet.
// `reset` counts the explicit resets of the progress (absent while there was none), so that a
// window that saves after another one reset can tell its older records from newer ones.
namespace ProgressFile {

struct Contents {
    ProgressMap progress;
    SolvedMap solved;
    QJsonObject settings; // as in the file; Settings::read takes it over the current settings
    qint64 reset = 0;
};

// Files larger than this are not progress files; reading them would only cost memory.
constexpr qint64 MAX_BYTES = 4 * 1024 * 1024;

// Nothing when the text is not a JSON object. Members of the wrong type read as empty, and
// record fields of the wrong type take their defaults.
std::optional<Contents> parse(const QByteArray& text);
// Every member is written; settings as Settings::to_json() gives them.
QByteArray serialize(const Contents& contents);

// JSON numbers come back as reals: whole-number conversion truncates, anything that is not a
// finite number gives `fallback`.
int to_int(const QJsonValue& value, int fallback);

} // namespace ProgressFile
