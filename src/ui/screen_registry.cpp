/*
 * Maps screen names to factories in one table, so that a screen can be created by name; an
 * unregistered name gives an empty factory or nullptr.
 */
#include "ui/screen_registry.h"

#include <map>

namespace ScreenRegistry {
namespace {
std::map<QString, Factory>& factories() {
    // Built on first use, so add() works even while static objects of other files are being
    // initialised.
    static std::map<QString, Factory> table;
    return table;
}
} // namespace

// A second add() under the same name replaces the first factory.
void add(const QString& name, Factory factory) { factories()[name] = std::move(factory); }

bool has(const QString& name) { return !name.isEmpty() && factories().count(name) > 0; }

Factory factory(const QString& name) {
    const auto it = factories().find(name);
    return it == factories().end() ? Factory() : it->second;
}

Screen* create(const QString& name) {
    const auto it = factories().find(name);
    return it == factories().end() ? nullptr : it->second();
}

} // namespace ScreenRegistry
