/*
 * Turns the stream of game states into true or false for MainMenu and sets the menu object's
 * active flag from it; an unset upgradeMenu reference is skipped.
 */
#include "game/menus/UpgradeMenuView.h"

#include "framework/Game.h"
#include "framework/ServiceLocator.h"

namespace GameAssets::Scripts {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

HOLE_REGISTER_COMPONENT(UpgradeMenuView)

void UpgradeMenuView::Start() {
    game = ServiceLocator::GetService<Game>();
    game->ObserveState()
        .Map([](GameState state) { return state == GameState::MainMenu; })
        .Subscribe([this](bool inMenu) {
            if (upgradeMenu) upgradeMenu->SetActive(inMenu);
        })
        .AddTo(Object());
}

}  // namespace GameAssets::Scripts
