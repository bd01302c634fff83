/*
 * Shows the menu and arms the play button whenever the game enters MainMenu, then hands a click on
 * to the game state and the phase manager. The subscriptions are tied to this component's object.
 */
#include "game/flow/MainMenuView.h"

#include "framework/Game.h"
#include "framework/ServiceLocator.h"
#include "game/flow/GamePhaseManager.h"

namespace GameAssets::Scripts {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

HOLE_REGISTER_COMPONENT(MainMenuView)

void MainMenuView::Start() {
    game = ServiceLocator::GetService<Game>();
    game->ObserveState()
        .Filter([](GameState state) { return state == GameState::MainMenu; })
        .Subscribe([this](GameState) {
            mainMenu->SetActive(true);
            playButton->interactable = true;
            playButton->OnClick().Subscribe([this](rx::Unit) { HandlePlayClick(); }).AddTo(Object());
        })
        .AddTo(Object());
}

void MainMenuView::HandlePlayClick() {
    // Not interactable first, so a second click cannot start the level twice.
    playButton->interactable = false;
    mainMenu->SetActive(false);
    // The game leaves the menu state before the phase changes, so phase observers run after
    // StartGame has been called.
    game->StartGame();
    ServiceLocator::GetService<GamePhaseManager>()->StartCollectPhase();
}

}  // namespace GameAssets::Scripts
