/*
 * Reads the course text and the equation indexes from JSON files and turns them into records for
 * the reader. chapter() and equations() do the loading and cache by chapter id, failures included,
 * so a file is read at most once per instance; the other lookups are built on these two. Ids are
 * checked before they become part of a path. Broken input ends in empty objects or records instead
 * of an error for the caller, and unreadable() tells a broken chapter file from a missing one.
 */
#include "app/content_db.h"

#include "app/app_log.h"
#include "platform/file_read.h"
#include "platform/log.h"
#include "platform/resource_root.h"

#include <QJsonDocument>

namespace {

// The innermost living instance. Each new one remembers its predecessor, so instances nest and
// should be destroyed in reverse order of construction.
ContentDB* g_instance = nullptr;

// Content files are small; anything larger is not one and is not read into memory.
constexpr qint64 MAX_FILE_BYTES = 16 * 1024 * 1024;

// A chapter id names one folder: anything that could reach another folder names none.
bool is_folder_name(const QString& id) {
    // Rejecting both kinds of slash stops ids such as "../exp1"; "." and ".." hold no slash and
    // need their own tests.
    return !id.isEmpty() && !id.contains(u'/') && !id.contains(u'\\') && id != QLatin1String(".") &&
           id != QLatin1String("..");
}

struct ReadObject {
    QJsonObject object;
    QString error; // why the file gave no object; empty when it did, or when it is missing
};

// An empty object when the file is missing, unreadable or not a JSON object.
ReadObject read_object(const QString& path) {
    const FileRead::Result file = FileRead::read(path, MAX_FILE_BYTES);
    // A missing file leaves `error` empty as well, which is how chapter() tells it from a broken
    // one.
    if (file.missing)
        return {};
    if (!file.ok())
        return {{}, file.error};
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(file.bytes, &parse);
    if (parse.error != QJsonParseError::NoError)
        return {{}, QStringLiteral("%1 at offset %2").arg(parse.errorString()).arg(parse.offset)};
    if (!document.isObject())
        return {{}, QStringLiteral("not a JSON object")};
    return {document.object(), {}};
}

std::optional<double> number(const QJsonObject& object, const QString& key) {
    const QJsonValue value = object.value(key);
    // Only a JSON number counts: the string "12" or an absent key gives no value, while a written
    // 0 stays 0.
    if (!value.isDouble())
        return std::nullopt;
    return value.toDouble();
}

EquationEntry read_entry(const QJsonValue& value) {
    // A value that is not an object becomes an empty one, so the entry has no file name and
    // equations() drops it.
    const QJsonObject object = value.toObject();
    return {object.value(QStringLiteral("file")).toString(), object.value(QStringLiteral("png")).toString(),
            number(object, QStringLiteral("width")), number(object, QStringLiteral("height")),
            object.value(QStringLiteral("tex")).toString()};
}

} // namespace

ContentDB::ContentDB() : m_previous(g_instance) { g_instance = this; }

ContentDB::~ContentDB() {
    if (g_instance == this)
        g_instance = m_previous;
}

ContentDB& ContentDB::instance() {
    if (!g_instance) {
        static ContentDB fallback; // becomes the instance when it is made
        return fallback;
    }
    return *g_instance;
}

QJsonObject ContentDB::chapter(const QString& id) {
    const auto cached = m_chapters.find(id);
    if (cached != m_chapters.end())
        return cached->second;
    const QString relative = QStringLiteral("content/%1/pages.json").arg(id);
    const QString path = is_folder_name(id) ? ResourceRoot::path(relative) : QString();
    const ReadObject read = read_object(path);
    QJsonObject object = read.object;
    if (!read.error.isEmpty() || object.isEmpty()) {
        // A file that is there but broken says why, after the line every missing chapter gives.
        const QString reason = read.error.isEmpty()
                                   ? QString()
                                   : QStringLiteral(": the file could not be read (%1)").arg(read.error);
        // The three-argument arg() substitutes in a single pass, so a "%2" inside the id or the
        // reason is not taken for a placeholder.
        Log::warning(app_log(), QStringLiteral("ContentDB: no content for chapter '%1' (%2)%3")
                                    .arg(id, path.isEmpty() ? relative : path, reason));
        if (!read.error.isEmpty())
            m_unreadable.insert(id);
        object = QJsonObject{{QStringLiteral("sections"), QJsonArray()}};
    }
    m_chapters.emplace(id, object);
    return object;
}

bool ContentDB::unreadable(const QString& id) {
    // Called for its side effect: the first load is what fills m_unreadable.
    chapter(id);
    return m_unreadable.count(id) > 0;
}

std::vector<PageRecord> ContentDB::pages(const QString& id) {
    std::vector<PageRecord> records;
    const QJsonArray sections = chapter(id).value(QStringLiteral("sections")).toArray();
    for (const QJsonValue& section_value : sections) {
        const QJsonObject section = section_value.toObject();
        const QString section_id = section.value(QStringLiteral("id")).toString();
        const QString section_title = section.value(QStringLiteral("title")).toString();
        for (const QJsonValue& page_value : section.value(QStringLiteral("pages")).toArray()) {
            const QJsonObject page = page_value.toObject();
            // Sections are flattened into one list: with 3 pages in the first and 2 in the second,
            // the second section starts at index 3. A malformed page still gets a record with an
            // empty title, so the numbers after it do not shift.
            records.push_back({page.value(QStringLiteral("title")).toString(),
                               page.value(QStringLiteral("blocks")).toArray(), section_id, section_title});
        }
    }
    return records;
}

const std::map<QString, EquationEntry>& ContentDB::equations(const QString& id) {
    const auto cached = m_equations.find(id);
    if (cached != m_equations.end())
        return cached->second;
    std::map<QString, EquationEntry> entries;
    if (is_folder_name(id)) {
        const QJsonObject index =
            read_object(ResourceRoot::path(QStringLiteral("assets/math/%1/index.json").arg(id))).object;
        const QJsonObject listed = index.value(QStringLiteral("equations")).toObject();
        for (auto it = listed.begin(); it != listed.end(); ++it) {
            EquationEntry entry = read_entry(it.value());
            if (!entry.empty())
                entries.emplace(it.key(), std::move(entry));
        }
    }
    // The reference stays valid while other chapters are added, because std::map does not move its
    // nodes and nothing is erased from this one.
    return m_equations.emplace(id, std::move(entries)).first->second;
}

EquationEntry ContentDB::equation(const QString& id, const QString& eq_id) {
    const std::map<QString, EquationEntry>& entries = equations(id);
    const auto it = entries.find(eq_id);
    return it == entries.end() ? EquationEntry{} : it->second;
}

ContentImage ContentDB::equation_texture(const QString& id, const QString& eq_id) {
    const EquationEntry entry = equation(id, eq_id);
    if (entry.empty())
        return {};
    // A non-empty entry can only come from an id that passed is_folder_name() in equations(), so
    // the id needs no second check here.
    const QString folder = QStringLiteral("assets/math/%1/").arg(id);
    ContentImage image = ContentImage::load(folder + entry.file);
    // The raster image is tried whenever `file` gives no usable picture, not just when it is
    // absent.
    if (image.is_null() && !entry.png.isEmpty())
        image = ContentImage::load(folder + entry.png);
    return image;
}
