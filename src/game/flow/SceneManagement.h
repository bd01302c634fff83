#pragma once

namespace GameAssets::Scripts {

/// Returns the game to the main menu after every level load but the first (the first
/// reaches it through Game.Initialize). Subscribes for the whole process when made.
class SceneManagement {
public:
    SceneManagement();
};

}  // namespace GameAssets::Scripts
