#pragma once

#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/ui/Sprite.h"
#include "framework/extras/Id.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

using IdRef = engine::AssetRef<Id>;

/// How a resource kind shows on screen: { "type": "ResourceSetup", "id": "ids/Gold.json",
/// "icon": "sprites/Gold.json", "uIName": "Gold" }.
class ResourceSetup : public engine::Asset {
    HOLE_ASSET(ResourceSetup)
public:
    IdPtr Id() const { return id.Shared(); }
    /// May be missing: the rows then keep their own image.
    const engine::AssetRef<engine::Sprite>& Icon() const { return icon; }
    const std::string& UIName() const { return uIName; }

    void Reflect(engine::FieldVisitor& fields) override;

private:
    IdRef id;
    engine::AssetRef<engine::Sprite> icon;
    std::string uIName;
};

/// Every resource setup of the assets folder "ResourceSetups", found once when the
/// repository is made (by file name).
class ResourceSetupRepository {
public:
    static constexpr const char* Folder = "ResourceSetups";

    /// The repository of the current assets, made on first use.
    static ResourceSetupRepository& Instance();

    /// Reads the folder from the current assets.
    ResourceSetupRepository();

    /// The first setup whose identifier equals `id`; null when none does.
    const ResourceSetup* GetById(const IdPtr& id) const;

    std::vector<std::shared_ptr<ResourceSetup>> resourceSetups;
};

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
