/*
 * Converts between the bytes of the progress file and Contents, without touching the disk. parse()
 * refuses a text as a whole only when it is too large or not a JSON object; below that level,
 * unreadable members fall back one by one. serialize() is its counterpart and leaves out optional
 * members that hold nothing. read_record() and write_record() do the same for one chapter, so a
 * new record field has to go into both.
 */
#include "app/progress_file.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <cmath>
#include <limits>

namespace ProgressFile {

// Booleans count as 1 and 0. Strings, null and undefined give `fallback`, so the text "3" is not
// read as 3.
int to_int(const QJsonValue& value, int fallback) {
    double number = 0.0;
    if (value.isDouble())
        number = value.toDouble();
    else if (value.isBool())
        number = value.toBool() ? 1.0 : 0.0;
    else
        return fallback;
    // NaN would pass through the clamp unchanged, and casting it to int is undefined.
    if (!std::isfinite(number))
        return fallback;
    number = std::trunc(number);
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    // The clamp has to come before the cast, because casting a double outside int's range is
    // undefined: 3e9 becomes 2147483647. Both limits are exact as doubles.
    return int(std::clamp(number, lo, hi));
}

namespace {

ProgressRecord read_record(const QJsonObject& object) {
    ProgressRecord record;
    record.page = to_int(object.value(QStringLiteral("page")), 0);
    record.pages_seen = to_int(object.value(QStringLiteral("pages_seen")), 0);
    const QJsonValue visited = object.value(QStringLiteral("lab_visited"));
    record.lab_visited = visited.isBool() ? visited.toBool() : to_int(visited, 0) != 0;
    const QJsonValue total = object.value(QStringLiteral("total"));
    // Absent or null leaves `total` unset, which differs from 0: a member of another unreadable
    // type, such as a string, sets it to 0.
    if (!total.isUndefined() && !total.isNull())
        record.total = to_int(total, 0);
    return record;
}

QJsonObject write_record(const ProgressRecord& record) {
    QJsonObject object{{QStringLiteral("page"), record.page},
                       {QStringLiteral("pages_seen"), record.pages_seen},
                       {QStringLiteral("lab_visited"), record.lab_visited}};
    if (record.total)
        object.insert(QStringLiteral("total"), *record.total);
    return object;
}

} // namespace

std::optional<Contents> parse(const QByteArray& text) {
    // Checked before parsing, so an oversized text is never turned into a document; exactly
    // MAX_BYTES still passes.
    if (text.size() > MAX_BYTES)
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject root = doc.object();
    Contents contents;
    // toObject() gives an empty object for a missing member or one of another type, so the loop
    // then does not run.
    const QJsonObject progress = root.value(QStringLiteral("progress")).toObject();
    for (auto it = progress.begin(); it != progress.end(); ++it)
        if (it.value().isObject())
            contents.progress[it.key()] = read_record(it.value().toObject());
    // A chapter's entry comes into being with its first valid id, so no empty sets arise here, and
    // the set drops duplicates: ["a", "a", ""] becomes {"a"}.
    const QJsonObject solved = root.value(QStringLiteral("solved")).toObject();
    for (auto it = solved.begin(); it != solved.end(); ++it)
        for (const QJsonValue& id : it.value().toArray())
            if (id.isString() && !id.toString().isEmpty())
                contents.solved[it.key()].insert(id.toString());
    contents.settings = root.value(QStringLiteral("settings")).toObject();
    // Negative or unreadable counts become 0, which means no reset; serialize() writes the member
    // only above 0.
    contents.reset = std::max(0, to_int(root.value(QStringLiteral("reset")), 0));
    return contents;
}

QByteArray serialize(const Contents& contents) {
    QJsonObject records;
    for (const auto& [id, record] : contents.progress)
        records.insert(id, write_record(record));
    QJsonObject root{{QStringLiteral("progress"), records}, {QStringLiteral("settings"), contents.settings}};
    QJsonObject exercises;
    for (const auto& [chapter, ids] : contents.solved)
        if (!ids.empty())
            exercises.insert(chapter, QJsonArray::fromStringList(QStringList(ids.begin(), ids.end())));
    // Absent until something is solved, so the file of a reader who never tried stays as it was.
    if (!exercises.isEmpty())
        root.insert(QStringLiteral("solved"), exercises);
    if (contents.reset > 0)
        root.insert(QStringLiteral("reset"), contents.reset);
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

} // namespace ProgressFile
