#pragma once

#include "rx/ReactiveProperty.h"

namespace GameAssets::Scripts {

/// Counts the levels of this run for the player: LevelNumber is 1 in the first level and
/// one more after every won level (a level played again after a collect phase with
/// nothing swallowed keeps its number). The level sequence itself repeats its scenes;
/// this number does not. Whoever keeps the player's progress may store it.
class PlayedLevels {
public:
    /// Subscribes to the game's state for the whole process (Game must be registered).
    PlayedLevels();

    /// The number of the level being played, from 1.
    rx::ReactiveProperty<int> LevelNumber{1};
};

}  // namespace GameAssets::Scripts
