#include "app/progress_merge.h"

#include <QSet>
#include <algorithm>

namespace ProgressMerge {

namespace {

const ProgressRecord* find(const ProgressMap& map, const QString& id) {
    const auto it = map.find(id);
    return it == map.end() ? nullptr : &it->second;
}

// The newest change of this window to one chapter, laid over the record `onto`.
ProgressRecord with_change(ProgressRecord onto, const ProgressRecord* before, const ProgressRecord& now) {
    const bool page_shown = !before || before->page != now.page || before->total != now.total ||
                            before->pages_seen != now.pages_seen;
    if (page_shown) {
        onto.page = now.page;
        onto.total = now.total;
        onto.pages_seen = std::max(onto.pages_seen, now.page + 1);
    }
    if (now.lab_visited && !(before && before->lab_visited))
        onto.lab_visited = true;
    return onto;
}

// Both windows' reading since the same reset: nothing either saw is lost.
ProgressRecord united(const ProgressRecord* base, const ProgressRecord* ours, const ProgressRecord* disk) {
    if (!ours)
        return *disk;
    if (!disk)
        return *ours;
    ProgressRecord out = *disk;
    if (!base || !(*ours == *base)) {
        out.page = ours->page;
        out.total = ours->total;
    }
    out.pages_seen = std::max(ours->pages_seen, disk->pages_seen);
    out.lab_visited = ours->lab_visited || disk->lab_visited;
    return out;
}

ProgressMap merged_progress(const ProgressFile::Contents& base, const ProgressFile::Contents& ours,
                            const ProgressFile::Contents& disk) {
    if (ours.reset > base.reset)
        return ours.progress; // reset here, and saved at once: newer than anything in the file
    ProgressMap out;
    if (disk.reset > base.reset) {
        // Reset in another window: of this window's records only the change being saved is newer.
        out = disk.progress;
        for (const auto& [id, now] : ours.progress) {
            const ProgressRecord* before = find(base.progress, id);
            if (!before || !(*before == now))
                out[id] = with_change(out[id], before, now);
        }
        return out;
    }
    QSet<QString> ids;
    for (const ProgressMap* map : {&ours.progress, &disk.progress})
        for (const auto& entry : *map)
            ids.insert(entry.first);
    for (const QString& id : ids) {
        const ProgressRecord* mine = find(ours.progress, id);
        const ProgressRecord* theirs = find(disk.progress, id);
        out[id] = united(find(base.progress, id), mine, theirs);
    }
    return out;
}

// Exercises solved, by the same rules: what either window solved since the last reset stays.
SolvedMap merged_solved(const ProgressFile::Contents& base, const ProgressFile::Contents& ours,
                        const ProgressFile::Contents& disk) {
    if (ours.reset > base.reset)
        return ours.solved;
    SolvedMap out = disk.solved;
    for (const auto& [chapter, ids] : ours.solved) {
        const auto before = base.solved.find(chapter);
        for (const QString& id : ids)
            // After a reset elsewhere only what this window solved since it last saved is newer.
            if (disk.reset <= base.reset || before == base.solved.end() || before->second.count(id) == 0)
                out[chapter].insert(id);
    }
    return out;
}

QJsonObject merged_settings(const QJsonObject& base, const QJsonObject& ours, const QJsonObject& disk) {
    QJsonObject out = disk;
    QSet<QString> keys;
    for (const QJsonObject* object : {&base, &ours})
        for (auto it = object->begin(); it != object->end(); ++it)
            keys.insert(it.key());
    for (const QString& key : keys) {
        const QJsonValue mine = ours.value(key);
        if (mine == base.value(key))
            continue; // unchanged here: the file's value stands
        if (mine.isUndefined())
            out.remove(key);
        else
            out.insert(key, mine);
    }
    return out;
}

} // namespace

ProgressFile::Contents merge(const ProgressFile::Contents& base, const ProgressFile::Contents& ours,
                             const ProgressFile::Contents& disk) {
    ProgressFile::Contents out;
    out.progress = merged_progress(base, ours, disk);
    out.solved = merged_solved(base, ours, disk);
    out.settings = merged_settings(base.settings, ours.settings, disk.settings);
    // A reset here must read as newer to every window, also one that reset since `base` too.
    out.reset = ours.reset > base.reset ? std::max(ours.reset, disk.reset + 1) : disk.reset;
    return out;
}

} // namespace ProgressMerge
