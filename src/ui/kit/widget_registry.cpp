/*
 * Keeps widget factories in a shared FactoryTable under bare names; has() and create() first
 * reduce a scene path to that name, while add() and factory() use the name as given.
 */
#include "ui/kit/widget_registry.h"

#include "platform/factory_table.h"

#include <QWidget>

namespace WidgetRegistry {
namespace {
using Widgets = FactoryTable<QWidget>;
}

void add(const QString& name, Factory factory) { Widgets::add(name, std::move(factory)); }

Factory factory(const QString& name) { return Widgets::find(name); }

QString full_path(const QString& scene_path) {
    return scene_path.startsWith(QLatin1String(FOLDER)) ? scene_path : QLatin1String(FOLDER) + scene_path;
}

// Adding the folder first lets one cut serve both spellings: "malus_widget" becomes
// "ui/widgets/malus_widget", then loses its first 11 characters.
QString name_of(const QString& scene_path) { return full_path(scene_path).mid(int(qstrlen(FOLDER))); }

bool has(const QString& scene_path) { return bool(Widgets::find(name_of(scene_path))); }

QWidget* create(const QString& scene_path) { return Widgets::create(name_of(scene_path)); }

} // namespace WidgetRegistry
