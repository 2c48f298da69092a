#pragma once
#include <QString>
#include <QVariantMap>
#include <functional>

class QWidget;

// Widgets that content can embed in a page register themselves here under the base name of
// their file in the widget folder ("polarizer_chain"), with a static WidgetRegistry::Entry.
namespace WidgetRegistry {

constexpr const char* FOLDER = "ui/widgets/";

// A widget created for a page; configure() is called before it is shown, when present.
using Factory = std::function<QWidget*()>;

void add(const QString& name, Factory factory);

// "malus_widget" and "ui/widgets/malus_widget" both name the widget folder's entry.
QString full_path(const QString& scene_path);
QString name_of(const QString& scene_path);

// A new widget, or nullptr when nothing is registered for `scene_path`.
QWidget* create(const QString& scene_path);
bool has(const QString& scene_path);

struct Entry {
    Entry(const QString& name, Factory factory) { add(name, std::move(factory)); }
};

} // namespace WidgetRegistry

// Implemented by widgets that take parameters from the page.
class Configurable {
public:
    virtual ~Configurable() = default;
    virtual void configure(const QVariantMap& params) = 0;
};
