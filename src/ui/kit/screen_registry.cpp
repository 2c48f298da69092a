/*
 * Passes each call on to one FactoryTable for Screen, so registration and creation meet in the
 * same table.
 */
#include "ui/kit/screen_registry.h"

#include "platform/factory_table.h"
#include "ui/kit/screen.h"
#include "ui/kit/screen_context.h"

namespace ScreenRegistry {
namespace {
using Screens = FactoryTable<Screen, const ScreenContext&>;
}

void add(const QString& name, Factory factory) { Screens::add(name, std::move(factory)); }

// An empty name counts as absent without a lookup; otherwise the factory found must be non-empty.
bool has(const QString& name) { return !name.isEmpty() && bool(Screens::find(name)); }

Factory factory(const QString& name) { return Screens::find(name); }

Screen* create(const QString& name, const ScreenContext& context) { return Screens::create(name, context); }

} // namespace ScreenRegistry
