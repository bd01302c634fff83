/*
 * Checks a view that keeps a menu object active in the main menu state and inactive in the other
 * states tried here. The view reacts to a change of state within the call that makes it, so the
 * tests read the menu without stepping a frame; only its first reaction waits for its first frame.
 */
#include <functional>

#include <gtest/gtest.h>

#include "game/collect/ComponentFixture.h"
#include "game/menus/UpgradeMenuView.h"

namespace {

using namespace GameAssets::Scripts;
using testing_support::ComponentFixture;

class UpgradeMenuViewTest : public ComponentFixture {
protected:
    UpgradeMenuView* MakeView(engine::SceneObject* on, engine::SceneObject* menu) {
        auto* view = on->AddComponent<UpgradeMenuView>();
        view->upgradeMenu = menu;
        return view;
    }
};

TEST_F(UpgradeMenuViewTest, TheMenuIsActiveExactlyInTheMainMenuState) {
    auto* menu = Make("UpgradeMenu");  // authored active
    MakeView(Make("UpgradeMenuView"), menu);
    struct Case {
        const char* name;
        std::function<void()> act;
        bool active;
    };
    // The cases are one run through the game and depend on their order. The first steps the frame
    // that starts the view, and the menu switched on by hand must still be on when the next state
    // arrives, to show that a change between two non-menu states also writes the flag.
    const Case cases[] = {
        {"Initializing, at start", [&] { StepFrames(1); }, false},
        {"MainMenu", [&] { game()->MainMenu(); }, true},
        {"InGame", [&] { game()->StartGame(); }, false},
        {"Success", [&] { game()->WinGame(); }, false},
        {"LoadingLevel", [&] { game()->LoadLevel(); }, false},
        {"switched on by hand meanwhile", [&] { menu->SetActive(true); }, true},
        {"LevelLoadingComplete sets the flag again", [&] { game()->CompleteLevelLoading(); }, false},
        {"MainMenu after the load", [&] { game()->MainMenu(); }, true},
        {"Fail", [&] { game()->LoseGame(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        EXPECT_EQ(menu->ActiveSelf(), c.active);
    }
}

TEST_F(UpgradeMenuViewTest, AViewStartingInTheMainMenuActivatesTheMenuOnItsFirstFrame) {
    game()->MainMenu();
    auto* menu = Make("UpgradeMenu");
    // The main menu state was entered before the view existed, so no change is left to announce
    // it; the view has to take up the current state when it starts.
    menu->SetActive(false);
    MakeView(Make("UpgradeMenuView"), menu);
    EXPECT_FALSE(menu->ActiveSelf());
    StepFrames(1);
    EXPECT_TRUE(menu->ActiveSelf());
}

TEST_F(UpgradeMenuViewTest, OnTheMenuItselfItKeepsFollowingWhileItsObjectIsInactive) {
    auto* menu = Make("UpgradeMenu");
    // The view sits on the very object it switches off, so it has to hear state changes without
    // depending on its own object being active.
    MakeView(menu, menu);
    StepFrames(1);
    EXPECT_FALSE(menu->ActiveSelf()) << "Initializing";
    game()->MainMenu();
    EXPECT_TRUE(menu->ActiveSelf());
    game()->StartGame();
    StepFrames(2);
    game()->MainMenu();
    EXPECT_TRUE(menu->ActiveSelf());
}

}  // namespace
