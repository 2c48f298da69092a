#pragma once
#include <QString>
#include <functional>
#include <map>

// Named factories, filled at start-up by the shell's registration (nothing registers itself from
// a static initialiser). Each table is a function-local static, made on its first use.
template <class Product>
class FactoryTable final {
public:
    using Factory = std::function<Product*()>;

    static void add(const QString& name, Factory factory) { table()[name] = std::move(factory); }

    static Factory find(const QString& name) {
        const auto it = table().find(name);
        return it == table().end() ? Factory() : it->second;
    }

    // A new product, or nullptr when nothing is registered under `name`.
    static Product* create(const QString& name) {
        const Factory factory = find(name);
        return factory ? factory() : nullptr;
    }

private:
    static std::map<QString, Factory>& table() {
        static std::map<QString, Factory> factories;
        return factories;
    }
};
