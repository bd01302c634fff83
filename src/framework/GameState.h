#pragma once

#include <string>

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

/// The coarse states of the whole application.
enum class GameState : int {
    Initializing = 0,
    MainMenu = 1,
    LoadingLevel = 2,
    LevelLoadingComplete = 3,
    InGame = 4,
    Success = 5,
    Fail = 6,
};

/// The state's name ("MainMenu").
std::string ToString(GameState state);

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
