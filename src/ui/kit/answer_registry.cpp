#include "ui/kit/answer_registry.h"

#include <cmath>
#include <map>

namespace AnswerRegistry {
namespace {
std::map<QString, Provider>& providers() {
    static std::map<QString, Provider> table;
    return table;
}
} // namespace

void add(const QString& name, Provider provider) { providers()[name] = std::move(provider); }

bool has(const QString& name) { return providers().count(name) > 0; }

std::optional<double> value(const QString& name, const QVariantMap& params) {
    const auto it = providers().find(name);
    if (it == providers().end())
        return std::nullopt;
    const std::optional<double> v = it->second(params);
    // A provider that divides by a zero it was given must not pass for an answer.
    return v && std::isfinite(*v) ? v : std::nullopt;
}

} // namespace AnswerRegistry
