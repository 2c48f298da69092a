#pragma once
#include <QString>
#include <functional>

class Screen;
struct ScreenContext;

// Factories of the screens the router creates, keyed by name: "hub", "chapter" and each lab
// by the `lab` name of its chapter ("exp1_lab"). The shell fills it at start-up, so the router
// knows no concrete screen; each factory is handed what the new screen uses.
namespace ScreenRegistry {

using Factory = std::function<Screen*(const ScreenContext&)>;

void add(const QString& name, Factory factory);
bool has(const QString& name);
// The factory registered under `name`, empty when none is.
Factory factory(const QString& name);
// A new screen, or nullptr when nothing is registered under `name`.
Screen* create(const QString& name, const ScreenContext& context);

} // namespace ScreenRegistry
