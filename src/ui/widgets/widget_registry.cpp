/*
 * Maps widget names to factories; has() and create() first cut a path down to its name below the
 * widget folder, so the short and the full spelling reach the same entry.
 */
#include "ui/widgets/widget_registry.h"

#include <map>

namespace WidgetRegistry {
namespace {
std::map<QString, Factory>& factories() {
    // Built on first use, so an Entry constructed during static initialisation of another file
    // never meets an unconstructed map.
    static std::map<QString, Factory> table;
    return table;
}
} // namespace

void add(const QString& name, Factory factory) { factories()[name] = std::move(factory); }

QString full_path(const QString& scene_path) {
    return scene_path.startsWith(QLatin1String(FOLDER)) ? scene_path : QLatin1String(FOLDER) + scene_path;
}

QString name_of(const QString& scene_path) { return full_path(scene_path).mid(int(qstrlen(FOLDER))); }

bool has(const QString& scene_path) { return factories().count(name_of(scene_path)) > 0; }

QWidget* create(const QString& scene_path) {
    const auto it = factories().find(name_of(scene_path));
    return it == factories().end() ? nullptr : it->second();
}

} // namespace WidgetRegistry
