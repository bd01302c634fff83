#include "game/flow/LevelCollectTime.h"

#include <stdexcept>

#include "framework/ServiceLocator.h"
#include "game/flow/GamePhaseManager.h"

namespace GameAssets::Scripts {

using TavixToolbox::Runtime::TavixToolboxAssembly::ServiceLocator;

HOLE_REGISTER_COMPONENT(LevelCollectTime)

void LevelCollectTime::Reflect(engine::FieldVisitor& fields) {
    fields("seconds", seconds);
    if (!(seconds > 0) || seconds > 3600) throw std::invalid_argument("seconds: must be more than 0 and at most 3600");
}

// Set as soon as the level is made, so that the timer's first look and the play button agree.
void LevelCollectTime::Awake() {
    if (ServiceLocator::HasService<GamePhaseManager>()) ServiceLocator::GetService<GamePhaseManager>()->SetLevelCollectTime(seconds);
}

void LevelCollectTime::OnDestroy() {
    if (ServiceLocator::HasService<GamePhaseManager>()) ServiceLocator::GetService<GamePhaseManager>()->SetLevelCollectTime(std::nullopt);
}

}  // namespace GameAssets::Scripts
