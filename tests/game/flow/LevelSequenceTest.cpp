/*
 * Checks which scene is loaded at start-up and after wins, and in which order the game's state
 * changes are reported. The fixture collects loaded scene indices in loads and state events in
 * records, and the tests compare these lists after stepping the frames that loading needs. Winning
 * moves the level index while loading only uses it, so the order of WinGame and LoadLevel decides
 * the scene.
 */
#include <gtest/gtest.h>

#include "game/GameFixture.h"

namespace {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;
using testing_support::GameFixture;

// Before is matched whole, which leaves out BeforeInitialize, while After is matched as a prefix
// because the states follow it.
bool IsStateRecord(const std::string& r) { return r.rfind("After", 0) == 0 || r == "Before"; }

class LevelSequenceTest : public GameFixture {};

TEST_F(LevelSequenceTest, StartUpLoadsLevelOneAndReachesMainMenuOnce) {
    StartUp();
    StepFrames(3);
    EXPECT_EQ(loads, (std::vector<int>{0, 1}));
    EXPECT_EQ(world.Scenes().SceneCount(), 1) << "single mode: level 1 replaced the start scene";
    EXPECT_EQ(RecordsSince(0), (std::vector<std::string>{
                                   "Before", "After Initializing>Initializing", "BeforeInitialize", "AfterInitialize",
                                   "Before", "After Initializing>LoadingLevel", "Before",
                                   "After LoadingLevel>LevelLoadingComplete", "Before", "After LevelLoadingComplete>MainMenu"}));
}

TEST_F(LevelSequenceTest, LaterLoadsReachMainMenuThroughSceneManagementInsideTheChange) {
    StartUp();
    StepFrames(3);
    game()->WinGame();
    // Taken after the win, so the records compared below start with the load.
    const auto from = records.size();
    game()->LoadLevel();
    StepFrames(3);
    EXPECT_EQ(loads.back(), 2);
    // The change to MainMenu happens while the change to LoadingLevel is still being reported. The
    // inner After therefore comes first, and the outer one, written last, already names MainMenu
    // as the new state.
    EXPECT_EQ(RecordsSince(from, IsStateRecord),
              (std::vector<std::string>{"Before", "After Success>LoadingLevel", "Before", "Before",
                                        "After LevelLoadingComplete>MainMenu", "After LoadingLevel>MainMenu"}));
    EXPECT_EQ(game()->CurrentState(), GameState::MainMenu);
}

TEST_F(LevelSequenceTest, SuccessMovesTheIndexAndAReloadWithoutSuccessKeepsIt) {
    StartUp();
    StepFrames(3);
    game()->WinGame();
    // The index goes from 1 to 2 to 3 with no scene loaded, and the third win takes it back to 1.
    game()->WinGame();  // two wins without a load skip a level
    EXPECT_EQ(CurrentLevelIndex(), 3);
    game()->WinGame();
    EXPECT_EQ(CurrentLevelIndex(), 1) << "after the last level the sequence returns to 1";
    game()->LoadLevel();
    StepFrames(3);
    game()->LoadLevel();  // nothing to pour: the same level again
    StepFrames(3);
    EXPECT_EQ(loads, (std::vector<int>{0, 1, 1, 1}));
}

TEST_F(LevelSequenceTest, WithTwoScenesLoadedTheSecondIsUnloadedBeforeTheLoadStarts) {
    StartUp();
    StepFrames(3);
    world.Scenes().LoadScene(2, true);
    ASSERT_EQ(world.Scenes().SceneCount(), 2);
    // Forgets the loads so far, including the extra scene, so the list shows only what LoadLevel
    // asks for.
    loads.clear();
    game()->LoadLevel();
    world.Step(1.f / 60);  // the unload runs at the end of this frame; the load is asked for then
    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(world.Scenes().SceneCount(), 1);
    EXPECT_EQ(world.Scenes().GetSceneAt(0)->BuildIndex(), 1) << "the second loaded scene went first";
    StepFrames(3);
    // There was no win, so the index is still 1 and the same level is loaded again.
    EXPECT_EQ(loads, (std::vector<int>{1}));
}

}  // namespace
