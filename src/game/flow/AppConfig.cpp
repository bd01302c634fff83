/*
 * Loads the configuration asset's fields, checks them, and turns them into services in the
 * ServiceLocator. The curves, collect-phase settings and truck grades read by Reflect are passed
 * on by the first configure hook, while the level count is used by the second to build the level
 * sequence.
 */
#include "game/flow/AppConfig.h"

#include <stdexcept>

#include "framework/SceneBasedGameLevels.h"
#include "framework/ServiceLocator.h"
#include "game/flow/AudioSettings.h"
#include "game/flow/FirstTimeHints.h"
#include "game/flow/GamePhaseManager.h"
#include "game/flow/PlayedLevels.h"
#include "game/flow/PlayerMoney.h"
#include "game/flow/SceneManagement.h"

namespace GameAssets::Scripts {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

HOLE_REGISTER_ASSET(AppConfig)

void AppConfig::Reflect(engine::FieldVisitor& fields) {
    fields("SkillCurves", *SkillCurves)("TruckFullnessSetup", TruckFullnessSetup);
    fields("maxCircularIndexCount", maxCircularIndexCount)("CollectPhase", CollectPhase);
}

void AppConfig::Validate() {
    // The first configure hook passes the shared setup straight to TruckFullnessStatus, so an
    // unset reference is refused here.
    if (!TruckFullnessSetup) throw std::runtime_error("TruckFullnessSetup: the configuration must name the truck grade settings");
}

rx::Task AppConfig::CustomConfigureAfterAssembliesLoaded() {
    ServiceLocator::AddService<PlayerMoney>(std::make_shared<PlayerMoney>());
    // The same object that Reflect fills is registered, not a copy, so values read into
    // SkillCurves are what the service's users see.
    ServiceLocator::AddService<UpgradableAttributeCurves>(SkillCurves);
    ServiceLocator::AddService<UpgradableAttributes>(std::make_shared<UpgradableAttributes>());
    ServiceLocator::AddService<GamePhaseManager>(std::make_shared<GamePhaseManager>(CollectPhase));
    ServiceLocator::AddService<TruckFullnessStatus>(std::make_shared<TruckFullnessStatus>(TruckFullnessSetup.Shared()));
    // The player's aids beside the game's own state: hints seen, sound settings, levels counted.
    ServiceLocator::AddService<FirstTimeHints>(std::make_shared<FirstTimeHints>());
    ServiceLocator::AddService<AudioSettings>(std::make_shared<AudioSettings>());
    // The PlayedLevels constructor looks up EventBus and Game, so both have to be registered
    // before this line.
    ServiceLocator::AddService<PlayedLevels>(std::make_shared<PlayedLevels>());
    return rx::Task::Completed();
}

rx::Task AppConfig::CustomConfigureAfterSceneLoaded() {
    // The upper bound is exclusive: with maxCircularIndexCount 5 the provider gets 1 and 6 and
    // circles through 1 to 5.
    ServiceLocator::AddService<SceneBasedGameLevels>(
        std::make_shared<SceneBasedGameLevels>(std::make_unique<CircularIndexProvider>(1, maxCircularIndexCount + 1)));
    ServiceLocator::AddService<SceneManagement>(std::make_shared<SceneManagement>());
    return rx::Task::Completed();
}

}  // namespace GameAssets::Scripts
