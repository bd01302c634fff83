#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/scene/Component.h"

namespace engine {

/// Component types by their authored name, so that scenes and templates can name them.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    static void Register(const std::string& typeName, Factory factory);
    /// A new component of `typeName`, or null when no such type is registered.
    static std::unique_ptr<Component> Create(const std::string& typeName);
    static bool Has(const std::string& typeName);
};

}  // namespace engine

/// Inside a component class: names the type for the registry and the trace.
#define HOLE_COMPONENT(Type)                                        \
public:                                                             \
    static const std::string& StaticTypeName() {                    \
        static const std::string typeName = #Type;                  \
        return typeName;                                            \
    }                                                               \
    const std::string& TypeName() const override { return StaticTypeName(); }

/// In the component's .cpp: makes the type loadable by name.
#define HOLE_REGISTER_COMPONENT(Type)                                                       \
    namespace {                                                                             \
    const bool Type##Registered = [] {                                                      \
        ::engine::ComponentRegistry::Register(#Type, [] { return std::make_unique<Type>(); }); \
        return true;                                                                        \
    }();                                                                                    \
    }
