#include "game/flow/SceneManagement.h"

#include "framework/Game.h"
#include "framework/ServiceLocator.h"

namespace GameAssets::Scripts {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

SceneManagement::SceneManagement() {
    auto game = ServiceLocator::GetService<Game>();
    game->ObserveState()
        .Filter([](GameState state) { return state == GameState::LevelLoadingComplete; })
        .Skip(1)
        .Subscribe([game](GameState) { game->MainMenu(); });
}

}  // namespace GameAssets::Scripts
