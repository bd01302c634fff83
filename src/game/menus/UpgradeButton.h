#pragma once

#include <memory>
#include <string>

#include "engine/effects/TweenAnimation.h"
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
/// frame later, raises an UpgradeEvent with the level after the purchase. A click it
/// refuses (too little money) replays `shake` and, with a `missingFormat`, shows how much
/// money is missing in place of the price for `missingSeconds`.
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
    /// Optional; replayed by a refused click.
    engine::Ref<engine::TweenAnimation> shake;
    /// How the missing money is written in place of the price, as engine::Format
    /// ("NEED <sprite=0>{0}"); empty: the price stays. Checked when read.
    std::string missingFormat;
    /// Seconds the missing money shows after a refused click.
    float missingSeconds = 1.5f;

    /// Purchases so far, truncated.
    int CurrentLevel() const;
    /// The price now.
    int MultipliedCost() const;

    void Start() override;
    void Reflect(engine::FieldVisitor& fields) override;

private:
    void Refresh();
    void Buy();
    void HandleRefusedClick();

    /// Frame-clock time until which the missing money shows.
    double missingUntil = -1;

    std::shared_ptr<UpgradableAttributes> upgradableAttributes;
    std::shared_ptr<PlayerMoney> playerMoney;
    std::shared_ptr<TavixToolbox::Runtime::TavixToolboxAssembly::EventBus> eventBus;
};

}  // namespace GameAssets::Scripts
