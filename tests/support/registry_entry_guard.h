#pragma once
#include <QString>
#include <utility>

// Registers `replacement` under `name` in a factory registry (the screens', the widgets') for
// its lifetime; the factory that was there before (or none) comes back when it goes.
template <class Factory>
class RegistryEntryGuard {
public:
    using Add = void (*)(const QString&, Factory);
    using Find = Factory (*)(const QString&);

    RegistryEntryGuard(Add add, Find find, QString name, Factory replacement)
        : m_add(add), m_name(std::move(name)), m_previous(find(m_name)) {
        m_add(m_name, std::move(replacement));
    }
    ~RegistryEntryGuard() { m_add(m_name, m_previous); }
    RegistryEntryGuard(const RegistryEntryGuard&) = delete;
    RegistryEntryGuard& operator=(const RegistryEntryGuard&) = delete;

private:
    Add m_add;
    QString m_name;
    Factory m_previous;
};
