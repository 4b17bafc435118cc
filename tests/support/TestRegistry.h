#pragma once
#include <QObject>
#include <functional>
#include <vector>

namespace mirel::test {

using Factory = std::function<QObject*()>;
std::vector<std::pair<const char*, Factory>>& registry();

struct Registrar {
    Registrar(const char* name, Factory f) { registry().emplace_back(name, std::move(f)); }
};

} // namespace mirel::test

// Registers a QtTest class with the module's shared main.
#define MIREL_TEST(Class) \
    static ::mirel::test::Registrar mirelRegistrar_##Class(#Class, [] { return new Class; });
