/*
 * Keeps the table from authored type names to factories; an unknown name gives null, which the
 * caller must check.
 */
#include "engine/assets/Asset.h"

#include <map>

namespace engine {

namespace {
// Built on first call, so a registration that runs during static initialisation finds the table
// ready.
std::map<std::string, AssetRegistry::Factory>& Factories() {
    static std::map<std::string, AssetRegistry::Factory> factories;
    return factories;
}
}  // namespace

void AssetRegistry::Register(const std::string& typeName, Factory factory) { Factories()[typeName] = std::move(factory); }

std::shared_ptr<Asset> AssetRegistry::Create(const std::string& typeName) {
    auto found = Factories().find(typeName);
    return found == Factories().end() ? nullptr : found->second();
}

}  // namespace engine
