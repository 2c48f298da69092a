#pragma once
#include <QString>
#include <functional>
#include <map>

// Named factories, filled by the shell at start-up; each is handed `Args` when it makes a
// product. Each table is a function-local static, so it exists before its first use.
template <class Product, class... Args>
class FactoryTable final {
public:
    using Factory = std::function<Product*(Args...)>;

    static void add(const QString& name, Factory factory) { table()[name] = std::move(factory); }

    static Factory find(const QString& name) {
        const auto it = table().find(name);
        return it == table().end() ? Factory() : it->second;
    }

    // A new product, or nullptr when nothing is registered under `name`.
    static Product* create(const QString& name, Args... args) {
        const Factory factory = find(name);
        return factory ? factory(args...) : nullptr;
    }

private:
    static std::map<QString, Factory>& table() {
        static std::map<QString, Factory> factories;
        return factories;
    }
};
