/*
 * Maps type names to factories in one shared table; registering a name twice keeps the later
 * factory.
 */
#include "engine/scene/ComponentRegistry.h"

namespace engine {

namespace {
std::map<std::string, ComponentRegistry::Factory>& Factories() {
    // Built on first use, so registrations made during the static initialization of other .cpp
    // files find it ready.
    static std::map<std::string, ComponentRegistry::Factory> factories;
    return factories;
}
}  // namespace

void ComponentRegistry::Register(const std::string& typeName, Factory factory) {
    Factories()[typeName] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& typeName) {
    auto found = Factories().find(typeName);
    return found == Factories().end() ? nullptr : found->second();
}

bool ComponentRegistry::Has(const std::string& typeName) { return Factories().count(typeName) > 0; }

}  // namespace engine
