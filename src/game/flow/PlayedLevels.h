#pragma once

#include <vector>

#include "rx/ReactiveProperty.h"

namespace GameAssets::Scripts {

/// Counts the levels of this run for the player: LevelNumber is 1 in the first level and
/// one more after every won level (a level played again after a collect phase with
/// nothing swallowed, or after a missed goal, keeps its number). The level sequence itself
/// repeats its scenes; this number does not. It also keeps the best stars earned in each
/// numbered level. Whoever keeps the player's progress may store both.
class PlayedLevels {
public:
    /// Most stars a level can earn.
    static constexpr int MaxStars = 3;
    /// Stars are kept for the levels numbered up to this; later ones earn them without a record.
    static constexpr int MaxKeptLevels = 10000;

    /// Subscribes to the game's state and to the graded levels on the bus for the whole
    /// process (Game and EventBus must be registered).
    PlayedLevels();

    /// The number of the level being played, from 1.
    rx::ReactiveProperty<int> LevelNumber{1};

    /// The best stars of level number n (from 1), 0 for a level without stars yet.
    int BestStars(int levelNumber) const;
    /// Keeps `stars` (0 … MaxStars) for level `levelNumber` if it beats the best so far.
    void RecordStars(int levelNumber, int stars);
    /// The best stars of levels 1, 2, … in order, up to the last level that earned any.
    const std::vector<int>& Stars() const { return stars; }
    /// Replaces every level's best stars (values outside 0 … MaxStars are clamped, levels past MaxKeptLevels dropped).
    void SetStars(const std::vector<int>& best);

private:
    std::vector<int> stars;
};

}  // namespace GameAssets::Scripts
