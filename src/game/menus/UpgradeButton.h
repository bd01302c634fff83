#pragma once

#include <memory>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiButton.h"
#include "framework/CurvedVariable.h"
#include "framework/EventBus.h"
#include "framework/UpgradeSetup.h"

namespace GameAssets::Scripts {

class PlayerMoney;
class UpgradableAttributes;

/// Sells one upgrade: every frame it shows the level and the price and enables itself
/// only when the player can pay; a click takes the money, applies the upgrade and, one
/// frame later, raises an UpgradeEvent with the level after the purchase.
class UpgradeButton : public engine::Component {
    HOLE_COMPONENT(UpgradeButton)
public:
    engine::AssetRef<TavixToolbox::Runtime::TavixToolboxAssembly::UpgradeSetup> UpgradeSetup;
    /// Maps the normalised level to a multiplier of the base cost.
    engine::AssetRef<TavixToolbox::Runtime::TavixToolboxAssembly::CurvedFloatVariableAsset> CostMultiplierByLevel;
    /// The level at which the multiplier curve reaches its end; at least 1.
    int MaxLevel = 10;
    engine::Ref<engine::UiButton> button;
    engine::Ref<engine::TextLabel> Cost;
    engine::Ref<engine::TextLabel> CurrentLevelText;

    /// Purchases so far, truncated.
    int CurrentLevel() const;
    /// The price now.
    int MultipliedCost() const;

    void Start() override;
    void Reflect(engine::FieldVisitor& fields) override;

private:
    void Refresh();
    void Buy();

    std::shared_ptr<UpgradableAttributes> upgradableAttributes;
    std::shared_ptr<PlayerMoney> playerMoney;
    std::shared_ptr<TavixToolbox::Runtime::TavixToolboxAssembly::EventBus> eventBus;
};

}  // namespace GameAssets::Scripts
