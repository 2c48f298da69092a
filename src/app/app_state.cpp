#include "app/app_state.h"

#include "platform/persistent_storage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>

namespace {
AppState* g_instance = nullptr;
}

AppState::AppState(const QString& progress_path, QObject* parent)
    : QObject(parent), settings(default_settings()),
      m_path(progress_path.isEmpty() ? default_progress_path() : progress_path) {
    g_instance = this;
    load_progress();
}

AppState::~AppState() {
    if (g_instance == this)
        g_instance = nullptr;
}

AppState* AppState::instance() { return g_instance; }

QString AppState::default_progress_path() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("progress.json"));
}

QJsonObject AppState::default_settings() {
    return {{QStringLiteral("master_volume"), 0.8},
            {QStringLiteral("reduce_motion"), false},
            {QStringLiteral("show_latex"), false}};
}

int AppState::quality() const {
    QJsonValue value = settings.value(QStringLiteral("quality"));
    if (value.isUndefined())
        value = settings.value(QStringLiteral("msaa"));
    return std::clamp(ProgressFile::to_int(value, 1), 0, 2);
}

bool AppState::reduce_motion() const {
    const QJsonValue value = settings.value(QStringLiteral("reduce_motion"));
    return value.isBool() ? value.toBool() : ProgressFile::to_int(value, 0) != 0;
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
    if (page < 0) {
        const auto it = progress.find(id);
        page = it == progress.end() ? 0 : std::max(0, it->second.page);
    }
    go(Route::chapter(id, page));
}

void AppState::go_lab(const QString& id) {
    mark_lab_visited(id);
    go(Route::lab(id));
}

void AppState::mark_page(const QString& id, int page, int total) {
    auto it = progress.find(id);
    ProgressRecord record = it == progress.end() ? ProgressRecord{} : it->second;
    record.page = page;
    record.total = total;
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
    return std::clamp(double(it->second.pages_seen) / double(total), 0.0, 1.0);
}

void AppState::save_progress() {
    // QSaveFile writes a temporary file and renames it over the old one, so a crash or a full
    // disk never leaves a half-written progress file behind.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(ProgressFile::serialize(progress, settings));
    if (file.commit())
        PersistentStorage::flush();
}

void AppState::load_progress() {
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > ProgressFile::MAX_BYTES)
        return;
    const std::optional<ProgressFile::Contents> contents = ProgressFile::parse(file.readAll());
    if (!contents)
        return;
    progress = contents->progress;
    for (auto it = contents->settings.begin(); it != contents->settings.end(); ++it)
        settings.insert(it.key(), it.value());
}
