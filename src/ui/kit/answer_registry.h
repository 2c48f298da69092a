#pragma once
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

// Where an exercise finds its expected value. Answers that come from the engine or a lab's
// model are computed by a provider the shell registers by name; the page names the provider
// and its parameters, never the number itself.
namespace AnswerRegistry {

// The expected value in the unit the exercise asks for; nothing when the parameters do not
// describe a case the provider can compute.
using Provider = std::function<std::optional<double>(const QVariantMap& params)>;

void add(const QString& name, Provider provider);
bool has(const QString& name);
// Nothing when no provider is registered under `name`, or it cannot compute the case.
std::optional<double> value(const QString& name, const QVariantMap& params);

} // namespace AnswerRegistry
