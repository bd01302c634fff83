/*
 * Turns a GameState into its name, with a numeric fallback for values outside the enumerators.
 */
#include "framework/GameState.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

std::string ToString(GameState state) {
    // Without a default case, compilers can warn when a new enumerator is not handled here.
    switch (state) {
        case GameState::Initializing: return "Initializing";
        case GameState::MainMenu: return "MainMenu";
        case GameState::LoadingLevel: return "LoadingLevel";
        case GameState::LevelLoadingComplete: return "LevelLoadingComplete";
        case GameState::InGame: return "InGame";
        case GameState::Success: return "Success";
        case GameState::Fail: return "Fail";
    }
    // A cast integer such as 9 ends here as "GameState(9)".
    return "GameState(" + std::to_string(static_cast<int>(state)) + ")";
}

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
