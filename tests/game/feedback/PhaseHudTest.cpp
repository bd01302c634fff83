/*
 * Covers three displays: a view shown only in chosen phases, the count of items left to throw, and
 * the level number. The first two are driven by phase changes and the collected counter, and are
 * read directly after the call that changes them. The level label is tested against the real game
 * flow, with levels loaded and won through the Game service.
 */
#include <gtest/gtest.h>

#include "engine/ui/FillImage.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiView.h"
#include "framework/Game.h"
#include "game/collect/ComponentFixture.h"
#include "game/collect/ThrowableItems.h"
#include "game/feedback/LevelNumberView.h"
#include "game/feedback/PhaseVisibility.h"
#include "game/feedback/ThrowsLeftView.h"

namespace {

using namespace GameAssets::Scripts;
using testing_support::ComponentFixture;

constexpr float dt = 0.05f;

class PhaseHudTest : public ComponentFixture {
protected:
    PhaseHudTest() : ComponentFixture(1) {}
};

TEST_F(PhaseHudTest, APhaseViewShowsOnlyInItsTickedPhases) {
    auto* object = Make("CollectBars");
    auto* view = object->AddComponent<engine::UiView>();
    // With zero durations the view switches inside the phase change, so the checks below need no
    // frames in between.
    view->showDuration = view->hideDuration = 0;
    auto* visibility = object->AddComponent<PhaseVisibility>();
    // The two collect phases keep their default setting, under which the view is visible.
    visibility->visibleInPour = visibility->visibleInPourEnded = false;
    StepFrames(1, dt);
    EXPECT_FALSE(view->IsVisible()) << "the menu's PourEnded";
    phases()->StartCollectPhase();
    EXPECT_TRUE(view->IsVisible());
    Advance(1.5, dt);
    EXPECT_TRUE(view->IsVisible()) << "CollectEnded";
    phases()->StartPourPhase();
    EXPECT_FALSE(view->IsVisible());
    phases()->EndPourPhase();
    EXPECT_FALSE(view->IsVisible());
}

TEST_F(PhaseHudTest, ThePourCountsWhatIsLeftToThrowFromTheItemsWaitingAsItBegins) {
    auto* waiting = Make("CollectedItems");
    waiting->AddComponent<ThrowableItems>();
    // Plain objects without an item component are enough, because the total comes from the
    // children of the waiting object.
    for (int i = 0; i < 4; ++i) Make("Item")->SetParent(waiting);
    auto* left = Make("Left")->AddComponent<ThrowsLeftView>();
    left->leftText = Make("LeftText")->AddComponent<engine::TextLabel>();
    left->filler = Make("LeftFill")->AddComponent<engine::FillImage>();
    StepFrames(1, dt);
    auto& collected = CollectableItem::CollectedItemCountOnScene();
    collected.SetValue(collected.Value() + 6);  // earlier levels' stones count too, but are not thrown
    phases()->StartPourPhase();
    EXPECT_EQ(left->leftText->text, "4 LEFT");
    EXPECT_EQ(left->filler->fillAmount, 1.f);
    // One throw leaves 3 of the 4 that were waiting, so the fill is 3/4 = 0.75.
    collected.SetValue(collected.Value() - 1);
    EXPECT_EQ(left->leftText->text, "3 LEFT");
    EXPECT_EQ(left->filler->fillAmount, 0.75f);
    // Reaches 0 LEFT while the counter is still 2 above its value at the start of the test (6
    // added, 4 thrown), so the display does not show the counter itself.
    for (int i = 0; i < 3; ++i) collected.SetValue(collected.Value() - 1);
    EXPECT_EQ(left->leftText->text, "0 LEFT");
}

TEST_F(PhaseHudTest, TheLevelLabelCountsTheLevelsPlayedNotTheScenes) {
    config->ConfigureAfterSceneLoaded();
    StepFrames(2, dt);  // level 1 replaces the start scene
    // Made after level 1 has loaded; an object made earlier would have gone with the start scene.
    auto* label = Make("LevelTitle")->AddComponent<engine::TextLabel>();
    auto* number = label->Object()->AddComponent<LevelNumberView>();
    number->levelText = label;
    StepFrames(1, dt);
    EXPECT_EQ(label->text, "LEVEL 1");
    auto game = Locator::GetService<TavixToolbox::Runtime::TavixToolboxAssembly::Game>();
    // The number is the wins so far plus one: loading leaves it alone and winning raises it. The
    // third win sends the scene sequence back to its first level, yet the label goes on to 4.
    for (int won = 1; won <= 3; ++won) {
        game->LoadLevel();  // a level played again (nothing swallowed) keeps its number
        EXPECT_EQ(label->text, "LEVEL " + std::to_string(won));
        game->WinGame();
        EXPECT_EQ(label->text, "LEVEL " + std::to_string(won + 1));
    }
    EXPECT_EQ(label->text, "LEVEL 4") << "three levels of three scenes won: the fourth is level 4, not level 1 again";
}

}  // namespace
