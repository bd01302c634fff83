/*
 * Star results are recorded per level number, both through graded-level events on the bus and by
 * direct calls to the service. Events go to the number being played, which a win raises, so the
 * order of grades and wins decides where a result lands.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/GameFixture.h"
#include "game/flow/GameEventRecords.h"
#include "game/flow/PlayedLevels.h"

namespace {

using namespace GameAssets::Scripts;
using testing_support::GameFixture;

class PlayedLevelsTest : public GameFixture {
protected:
    PlayedLevelsTest() { config->ConfigureAfterAssembliesLoaded(); }
    std::shared_ptr<PlayedLevels> played() { return Locator::GetService<PlayedLevels>(); }
    void Grade(int stars) { bus()->Raise(std::make_shared<LevelGradedEvent>("worth", 0.5f, stars, stars > 0)); }
};

// A graded level's stars go to the number being played; only a better result replaces them,
// and a win moves the number on.
TEST_F(PlayedLevelsTest, EachLevelNumberKeepsItsBestStars) {
    Grade(1);
    Grade(3);
    Grade(2);
    EXPECT_EQ(played()->BestStars(1), 3);
    game()->WinGame();
    Grade(0);
    EXPECT_EQ(played()->LevelNumber.Value(), 2);
    EXPECT_EQ(played()->BestStars(2), 0);
    // Level 2 is won without a better grade, so the next result belongs to level 3 and level 2
    // keeps its 0 between 3 and 2.
    game()->StartGame();
    game()->WinGame();
    Grade(2);
    EXPECT_EQ(played()->Stars(), (std::vector<int>{3, 0, 2}));
}

TEST_F(PlayedLevelsTest, KeptStarsAreClampedTrimmedAndBounded) {
    played()->SetStars({3, 7, -2, 1, 0, 0});
    EXPECT_EQ(played()->Stars(), (std::vector<int>{3, 3, 0, 1})) << "clamped to 0 … 3, no zeros at the end";
    played()->RecordStars(PlayedLevels::MaxKeptLevels + 1, 3);
    played()->RecordStars(0, 3);
    EXPECT_EQ(played()->Stars().size(), 4u) << "levels outside 1 … MaxKeptLevels keep no record";
    EXPECT_EQ(played()->BestStars(PlayedLevels::MaxKeptLevels + 1), 0);
    // The last permitted number stretches the list to its full length, with zeros for the levels
    // in between.
    played()->RecordStars(PlayedLevels::MaxKeptLevels, 2);
    EXPECT_EQ(played()->Stars().size(), static_cast<std::size_t>(PlayedLevels::MaxKeptLevels));
}

}  // namespace
