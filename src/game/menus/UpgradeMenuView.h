#pragma once

#include <memory>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {
class Game;
}

namespace GameAssets::Scripts {

/// Shows the upgrade menu exactly while the game is in the main menu.
class UpgradeMenuView : public engine::Component {
    HOLE_COMPONENT(UpgradeMenuView)
public:
    engine::Ref<engine::SceneObject> upgradeMenu;

    void Start() override;
    void Reflect(engine::FieldVisitor& fields) override { fields("upgradeMenu", upgradeMenu); }

private:
    std::shared_ptr<TavixToolbox::Runtime::TavixToolboxAssembly::Game> game;
};

}  // namespace GameAssets::Scripts
