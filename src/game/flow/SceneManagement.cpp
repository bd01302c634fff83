#include "game/flow/SceneManagement.h"

#include "framework/Game.h"
#include "framework/ServiceLocator.h"

namespace GameAssets::Scripts {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

SceneManagement::SceneManagement() {
    // The registry keeps Game for the process; holding it here too would tie it to its own stream.
    Game* game = ServiceLocator::GetService<Game>().get();
    game->ObserveState()
        .Filter([](GameState state) { return state == GameState::LevelLoadingComplete; })
        .Skip(1)
        .Subscribe([game](GameState) { game->MainMenu(); });
}

}  // namespace GameAssets::Scripts
