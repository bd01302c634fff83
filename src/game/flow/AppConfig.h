#pragma once

#include "framework/AppConfig.h"
#include "game/flow/GamePhaseManager.h"
#include "game/flow/TruckFullnessSetup.h"
#include "game/flow/UpgradableAttributes.h"

namespace GameAssets::Scripts {

/// The game's configuration asset ("AppConfig.json"): the upgrade curves, the truck
/// grades and the number of level scenes; registers the game's services at start-up.
class AppConfig : public TavixToolbox::Runtime::TavixToolboxAssembly::AppConfig {
    HOLE_ASSET(AppConfig)
public:
    /// Shared so the registry can hand out this very record.
    std::shared_ptr<UpgradableAttributeCurves> SkillCurves = std::make_shared<UpgradableAttributeCurves>();
    engine::AssetRef<GameAssets::Scripts::TruckFullnessSetup> TruckFullnessSetup;
    /// How a collect phase ends; handed to the phase manager.
    CollectPhaseSetup CollectPhase;
    /// Levels are the build indexes 1 to this number.
    int maxCircularIndexCount = 1;

    void Reflect(engine::FieldVisitor& fields) override;
    void Validate() override;

protected:
    rx::Task CustomConfigureAfterAssembliesLoaded() override;
    rx::Task CustomConfigureAfterSceneLoaded() override;
};

}  // namespace GameAssets::Scripts
