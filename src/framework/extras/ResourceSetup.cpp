/*
 * Loads the display setups of one asset folder into a list and searches it by identifier. Lookups
 * scan in load order, so of two setups for one identifier the earlier wins.
 */
#include "framework/extras/ResourceSetup.h"

#include "engine/assets/AssetDatabase.h"
#include "framework/Singleton.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

HOLE_REGISTER_ASSET(ResourceSetup)

void ResourceSetup::Reflect(engine::FieldVisitor& fields) { fields("id", id)("icon", icon)("uIName", uIName); }

ResourceSetupRepository& ResourceSetupRepository::Instance() { return Singleton<ResourceSetupRepository>::Instance(); }

ResourceSetupRepository::ResourceSetupRepository() {
    // Assets of other types in the folder fail the cast and are skipped.
    for (auto& asset : engine::AssetDatabase::Current().LoadFolder(Folder))
        if (auto setup = std::dynamic_pointer_cast<ResourceSetup>(asset)) resourceSetups.push_back(std::move(setup));
}

// The pointer returned stays owned by the list, so callers must not delete it.
const ResourceSetup* ResourceSetupRepository::GetById(const IdPtr& id) const {
    for (const auto& setup : resourceSetups)
        if (setup->Id() && setup->Id()->Equals(id.get())) return setup.get();
    return nullptr;
}

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
