#pragma once
#include <QString>
#include <QVariantMap>
#include <functional>

class QWidget;

// Widgets that content can embed in a page, under the base name of their file in the widget
// folder ("polarizer_chain"). The widget layer's register_widgets() fills it.
namespace WidgetRegistry {

constexpr const char* FOLDER = "ui/widgets/";

// A widget created for a page; configure() is called before it is shown, when present.
using Factory = std::function<QWidget*()>;

void add(const QString& name, Factory factory);
// The factory registered under `name`, empty when none is.
Factory factory(const QString& name);

// "malus_widget" and "ui/widgets/malus_widget" both name the widget folder's entry.
QString full_path(const QString& scene_path);
QString name_of(const QString& scene_path);

// A new widget, or nullptr when nothing is registered for `scene_path`.
QWidget* create(const QString& scene_path);
bool has(const QString& scene_path);

} // namespace WidgetRegistry

// Implemented by widgets that take parameters from the page.
class Configurable {
public:
    virtual ~Configurable() = default;
    virtual void configure(const QVariantMap& params) = 0;
};
