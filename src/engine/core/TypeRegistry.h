#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

/// Types by their authored name, so that files can name them: one registry per kind
/// (components, assets), each type registering itself from its own .cpp.
template <class Pointer>
class TypeRegistry {
public:
    using Factory = std::function<Pointer()>;
    static void Register(const std::string& typeName, Factory factory) { Factories()[typeName] = std::move(factory); }
    /// A new object of `typeName`, or null when no such type is registered.
    static Pointer Create(const std::string& typeName) {
        auto found = Factories().find(typeName);
        return found == Factories().end() ? nullptr : found->second();
    }
    static bool Has(const std::string& typeName) { return Factories().count(typeName) > 0; }
    /// Every registered name, in sorted order.
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& [name, factory] : Factories()) names.push_back(name);
        return names;
    }

private:
    static std::map<std::string, Factory>& Factories() {
        static std::map<std::string, Factory> factories;
        return factories;
    }
};

}  // namespace engine

/// Inside a registered class: names the type for files and messages.
#define HOLE_TYPE_NAME(Type)                                       \
public:                                                            \
    static const std::string& StaticTypeName() {                   \
        static const std::string typeName = #Type;                 \
        return typeName;                                           \
    }                                                              \
    const std::string& TypeName() const override { return StaticTypeName(); }

/// In the class's .cpp: makes `Type` loadable by name from `Registry`, made with `make`.
#define HOLE_REGISTER_TYPE(Registry, Type, make)                     \
    namespace {                                                      \
    const bool Type##Registered = [] {                               \
        Registry::Register(#Type, [] { return make<Type>(); });     \
        return true;                                                 \
    }();                                                             \
    }
