#include "game/flow/PlayedLevels.h"

#include "framework/Game.h"
#include "framework/ServiceLocator.h"

namespace GameAssets::Scripts {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

PlayedLevels::PlayedLevels() {
    ServiceLocator::GetService<Game>()
        ->ObserveState()
        .Filter([](GameState state) { return state == GameState::Success; })
        .Subscribe([this](GameState) { LevelNumber.SetValue(LevelNumber.Value() + 1); });
}

}  // namespace GameAssets::Scripts
