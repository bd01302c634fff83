/*
 * Follows graded and won levels to keep the player's level number and best stars. Stars sit in a
 * vector where level n is entry n - 1, and its last entry is never 0.
 */
#include "game/flow/PlayedLevels.h"

#include <algorithm>
#include <memory>

#include "framework/EventBus.h"
#include "framework/Game.h"
#include "framework/ServiceLocator.h"
#include "game/flow/GameEventRecords.h"

namespace GameAssets::Scripts {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

PlayedLevels::PlayedLevels() {
    // A level is graded just before it is won, so its stars go to its own number.
    ServiceLocator::GetService<EventBus>()->AsObservable<LevelGradedEvent>().Subscribe(
        [this](const std::shared_ptr<const LevelGradedEvent>& graded) { RecordStars(LevelNumber.Value(), graded->Stars); });
    // The number moves on only after grading: two stars graded in level 3 are stored for 3, then
    // Success makes it 4.
    ServiceLocator::GetService<Game>()
        ->ObserveState()
        .Filter([](GameState state) { return state == GameState::Success; })
        .Subscribe([this](GameState) { LevelNumber.SetValue(LevelNumber.Value() + 1); });
}

int PlayedLevels::BestStars(int levelNumber) const {
    return levelNumber >= 1 && levelNumber <= static_cast<int>(stars.size()) ? stars[levelNumber - 1] : 0;
}

void PlayedLevels::RecordStars(int levelNumber, int earned) {
    earned = std::clamp(earned, 0, MaxStars);
    // Requiring more than the best also drops a 0 for an unrecorded level, so the vector never
    // grows for nothing.
    if (levelNumber < 1 || levelNumber > MaxKeptLevels || earned <= BestStars(levelNumber)) return;
    if (static_cast<int>(stars.size()) < levelNumber) stars.resize(levelNumber, 0);
    stars[levelNumber - 1] = earned;
}

// Trailing zeros are cut to keep the last entry non-zero: 3, 0, 5, 0 becomes 3, 0, 3.
void PlayedLevels::SetStars(const std::vector<int>& best) {
    stars.clear();
    for (int value : best)
        if (static_cast<int>(stars.size()) < MaxKeptLevels) stars.push_back(std::clamp(value, 0, MaxStars));
    while (!stars.empty() && stars.back() == 0) stars.pop_back();
}

}  // namespace GameAssets::Scripts
