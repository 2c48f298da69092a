#pragma once
#include "app/settings.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <map>
#include <optional>

// What the reader has done in one chapter.
struct ProgressRecord {
    int page = 0;       // page shown last
    int pages_seen = 0; // one more than the highest page ever shown
    bool lab_visited = false;
    std::optional<int> total; // pages of the chapter when a page was last shown

    bool operator==(const ProgressRecord&) const = default;
};

using ProgressMap = std::map<QString, ProgressRecord>;

// The progress file: {"progress": {id: record}, "settings": {...}, "reset": n}, compact JSON.
// `reset` counts the explicit resets of the progress (absent while there was none), so that a
// window that saves after another one reset can tell its older records from newer ones.
namespace ProgressFile {

struct Contents {
    ProgressMap progress;
    QJsonObject settings; // as in the file; Settings::read takes it over the current settings
    qint64 reset = 0;
};

// Files larger than this are not progress files; reading them would only cost memory.
constexpr qint64 MAX_BYTES = 4 * 1024 * 1024;

// Nothing when the text is not a JSON object. Members of the wrong type read as empty, and
// record fields of the wrong type take their defaults.
std::optional<Contents> parse(const QByteArray& text);
QByteArray serialize(const ProgressMap& progress, const Settings& settings, qint64 reset = 0);

// JSON numbers come back as reals: whole-number conversion truncates, anything that is not a
// finite number gives `fallback`.
int to_int(const QJsonValue& value, int fallback);

} // namespace ProgressFile
