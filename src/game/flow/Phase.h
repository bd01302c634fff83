#pragma once

#include <string>

namespace GameAssets::Scripts {

/// The phases of a level.
enum class Phase : int {
    Collect = 0,
    CollectEnded = 1,
    Pour = 2,
    /// No phase running: before the first level, and after each level.
    PourEnded = 3,
};

std::string ToString(Phase phase);

}  // namespace GameAssets::Scripts
