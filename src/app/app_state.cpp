/*
 * Keeps the reader's route, progress, solved exercises and settings in memory and in step with the
 * progress file. Navigation ends in go(), which stores the route and signals it; the methods that
 * record progress change the maps, signal and then call save_progress(). A save is a three-way
 * merge between m_base (the file as this window last knew it), the state in memory and what the
 * disk holds now, and the result is both written and taken back into memory. Loading sets up
 * m_base, so it has to come before the first save.
 */
#include "app/app_state.h"

#include "app/progress_merge.h"
#include "platform/persistent_storage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <utility>
#include <vector>

// Members are initialised in the order the class declares them, so m_path has to stay declared
// ahead of m_store, which is built from it.
AppState::AppState(std::vector<ChapterRecord> chapters, const QString& progress_path, QObject* parent)
    : QObject(parent), CHAPTERS(std::move(chapters)),
      m_path(progress_path.isEmpty() ? default_progress_path() : progress_path), m_store(m_path) {
    // A browser that refuses to keep the saved file is a failed save too.
    connect(&PersistentStorage::instance(), &PersistentStorage::error_changed, this,
            &AppState::save_status_changed);
    load_progress();
}

AppState::~AppState() = default;

QString AppState::default_progress_path() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("progress.json"));
}

int AppState::quality() const {
    return settings.effective_quality(m_software_rendering ? Settings::LOW_QUALITY
                                                           : Settings::DEFAULT_QUALITY);
}

ChapterRecord AppState::chapter(const QString& id) const {
    const int index = chapter_index(id);
    return index < 0 ? ChapterRecord{} : CHAPTERS[size_t(index)];
}

int AppState::chapter_index(const QString& id) const {
    for (size_t i = 0; i < CHAPTERS.size(); ++i)
        if (CHAPTERS[i].id == id)
            return int(i);
    return -1;
}

QString AppState::next_chapter_id(const QString& id) const {
    const int index = chapter_index(id);
    // The test for a negative index must come first: size_t(-1) + 1 wraps to 0, so an unknown id
    // would otherwise yield the first chapter. With 9 chapters, index 8 gives 9 >= 9 and no next
    // chapter.
    if (index < 0 || size_t(index) + 1 >= CHAPTERS.size())
        return {};
    return CHAPTERS[size_t(index) + 1].id;
}

void AppState::go(const Route& route) {
    current_route = route;
    Q_EMIT route_changed(route);
}

void AppState::go_hub() { go(Route::hub()); }

void AppState::go_chapter(const QString& id, int page) {
    // A negative page means "resume": the page last recorded, or 0 for a chapter not yet opened.
    // The max() keeps a negative number from the progress file out of the route.
    if (page < 0) {
        const auto it = progress.find(id);
        page = it == progress.end() ? 0 : std::max(0, it->second.page);
    }
    go(Route::chapter(id, page));
}

// The parameter `settings` hides the member of the same name here. The visit is recorded and saved
// before route_changed goes out.
void AppState::go_lab(const QString& id, const QString& settings) {
    mark_lab_visited(id);
    go(Route::lab(id, settings));
}

void AppState::mark_page(const QString& id, int page, int total) {
    auto it = progress.find(id);
    ProgressRecord record = it == progress.end() ? ProgressRecord{} : it->second;
    record.page = page;
    record.total = total;
    // A high-water mark, not a count of pages opened: pages start at 0, so showing page 4 makes it
    // 5, and going back to page 1 leaves it at 5.
    record.pages_seen = std::max(record.pages_seen, page + 1);
    progress[id] = record;
    Q_EMIT progress_changed();
    save_progress();
}

void AppState::mark_lab_visited(const QString& id) {
    progress[id].lab_visited = true;
    Q_EMIT progress_changed();
    save_progress();
}

double AppState::completion(const QString& id) const {
    const auto it = progress.find(id);
    if (it == progress.end())
        return 0.0;
    const int total = it->second.total.value_or(0);
    if (total <= 0)
        return 0.0;
    // 5 pages seen of 8 give 0.625. The clamp matters when a chapter has become shorter: 12 seen
    // of 10 gives 1.0, not 1.2.
    return std::clamp(double(it->second.pages_seen) / double(total), 0.0, 1.0);
}

void AppState::mark_solved(const QString& chapter_id, const QString& exercise_id) {
    // The empty id is tested first, so it never creates a set for the chapter. insert() reports
    // false in `second` for a duplicate, which ends the call without a signal or a save.
    if (exercise_id.isEmpty() || !solved_exercises[chapter_id].insert(exercise_id).second)
        return;
    Q_EMIT progress_changed();
    save_progress();
}

bool AppState::solved(const QString& chapter_id, const QString& exercise_id) const {
    const auto it = solved_exercises.find(chapter_id);
    return it != solved_exercises.end() && it->second.count(exercise_id) > 0;
}

int AppState::solved_count(const QString& chapter_id) const {
    const auto it = solved_exercises.find(chapter_id);
    return it == solved_exercises.end() ? 0 : int(it->second.size());
}

QString AppState::save_error() const {
    const QString error = m_store.save_error();
    return error.isEmpty() ? PersistentStorage::instance().error() : error;
}

void AppState::reset_progress() {
    progress.clear();
    solved_exercises.clear();
    // Raised before the save, so that the merge receives the emptied maps together with a newer
    // generation than the one on disk.
    ++m_reset;
    save_progress();
    Q_EMIT progress_changed();
}

ProgressFile::Contents AppState::contents() const {
    return {progress, solved_exercises, settings.to_json(), m_reset};
}

void AppState::adopt(const ProgressFile::Contents& contents) {
    progress = contents.progress;
    solved_exercises = contents.solved;
    // Starts from default settings, so no value from before the merge lingers beneath what read()
    // applies.
    settings = Settings{};
    settings.read(contents.settings);
    m_reset = contents.reset;
}

void AppState::save_progress() {
    const QString before = m_store.save_error();
    // Another window may have saved since: what it recorded is merged in, never written over.
    const bool saved = m_store.save([this](const std::optional<QByteArray>& on_disk) {
        const std::optional<ProgressFile::Contents> disk =
            on_disk ? ProgressFile::parse(*on_disk) : std::nullopt;
        // A missing or unparsable file is replaced by m_base, which tells the merge that the disk
        // side has not changed since this window last read or wrote it.
        adopt(ProgressMerge::merge(m_base, contents(), disk.value_or(m_base)));
        return ProgressFile::serialize(contents());
    });
    if (saved) {
        // Moves on only after a successful save. After a failed one the next merge still compares
        // with the last state known to be in the file, so changes not yet written still count as
        // this window's own.
        m_base = contents();
        // In a browser the saved file still has to reach the browser's storage.
        PersistentStorage::instance().flush();
    }
    // Signals when the message differs from the one before the save, so a failure that repeats
    // with the same text is reported once.
    if (m_store.save_error() != before)
        Q_EMIT save_status_changed();
}

QString AppState::take_load_notice() { return std::exchange(m_load_notice, QString()); }

void AppState::load_progress() {
    const std::optional<QByteArray> bytes = m_store.load();
    const std::optional<ProgressFile::Contents> contents = bytes ? ProgressFile::parse(*bytes) : std::nullopt;
    if (bytes && !contents)
        m_store.set_aside(QStringLiteral("not a progress file"));
    if (!m_store.set_aside_path().isEmpty())
        m_load_notice = tr("Your reading progress could not be read, so it starts afresh. The old file is "
                           "kept as %1.")
                            .arg(QDir::toNativeSeparators(m_store.set_aside_path()));
    // Without usable contents the members and m_base keep their defaults, and the first save
    // merges from there.
    if (!contents)
        return;
    progress = contents->progress;
    solved_exercises = contents->solved;
    settings.read(contents->settings);
    m_reset = contents->reset;
    // Taken from the members rather than from the parsed file, so that the settings in it have the
    // same to_json() form as later snapshots. `this->` is needed because the local variable hides
    // the method.
    m_base = this->contents();
}
