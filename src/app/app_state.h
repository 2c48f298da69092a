#pragma once
#include "app/chapters.h"
#include "app/progress_file.h"
#include "app/progress_store.h"
#include "app/route.h"
#include "app/settings.h"

#include <QObject>
#include <vector>

// Where the reader is, what the reader has done, and the settings. Every navigation goes
// through here; every change of progress or settings is saved at once, whole and atomically.
class AppState final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppState)
public:
    // The course's `chapters` in order; loads the progress file at `progress_path` (the
    // per-user data folder when empty).
    explicit AppState(std::vector<ChapterRecord> chapters, const QString& progress_path = QString(),
                      QObject* parent = nullptr);
    ~AppState() override;

    static QString default_progress_path();

    const std::vector<ChapterRecord> CHAPTERS;
    Route current_route;
    ProgressMap progress;
    SolvedMap solved_exercises;
    Settings settings;

    // The 3D quality a lab opens with: the one chosen in the settings, else low on a machine
    // that renders in software, else medium.
    int quality() const;
    // Told once at start-up, from the GL driver's name; never saved, so the same progress file
    // on a machine with a graphics processor opens its labs at medium again.
    void set_software_rendering(bool software) { m_software_rendering = software; }
    bool software_rendering() const { return m_software_rendering; }
    // True while software rendering holds the quality at low because none was chosen.
    bool quality_lowered() const { return m_software_rendering && !settings.quality_chosen(); }
    ChapterRecord chapter(const QString& id) const;
    int chapter_index(const QString& id) const;
    QString next_chapter_id(const QString& id) const;

    void go(const Route& route);
    void go_hub();
    void go_chapter(const QString& id, int page = -1);
    // `settings`: the set-up to open the lab with, in the query form of a link.
    void go_lab(const QString& id, const QString& settings = {});

    void mark_page(const QString& id, int page, int total);
    void mark_lab_visited(const QString& id);
    double completion(const QString& id) const;
    // Records an exercise answered right; nothing changes (and nothing is saved) when it already was.
    void mark_solved(const QString& chapter_id, const QString& exercise_id);
    bool solved(const QString& chapter_id, const QString& exercise_id) const;
    int solved_count(const QString& chapter_id) const;

    // Forgets all reading progress; wins over what other windows recorded before it.
    void reset_progress();
    void save_progress();
    void load_progress();
    QString progress_path() const { return m_path; }
    // Why progress cannot be saved at the moment (the file, or in a browser its storage);
    // empty while saving works.
    QString save_error() const;

    // Once after a start that found the progress file unreadable: what the reader is told
    // (progress starts afresh, and where the old file is kept). Empty after the first call.
    QString take_load_notice();

Q_SIGNALS:
    void route_changed(const Route& route);
    void progress_changed();
    void save_status_changed();

private:
    ProgressFile::Contents contents() const;
    void adopt(const ProgressFile::Contents& contents);

    QString m_path;
    ProgressStore m_store;
    ProgressFile::Contents m_base; // what the file held when this window last read or wrote it
    qint64 m_reset = 0;            // generation of the last reset of the progress
    QString m_load_notice;
    bool m_software_rendering = false;
};
