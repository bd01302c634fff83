/*
 * The view between collecting and pouring is followed from the end of the countdown to the
 * decision it leads to: load the same level again, or start the pour. Level builders create the
 * view, its label and any parked items, reading the fixture's fields at load time. A test
 * therefore sets those fields first and then loads the level. Results are read from the view's
 * progress, the phase, the game state and the list of loaded levels.
 */
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "engine/core/Format.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiView.h"
#include "game/GameFixture.h"
#include "game/collect/ComponentFixture.h"
#include "game/collect/ThrowableItems.h"
#include "game/menus/TransitionView.h"

namespace {

using namespace GameAssets::Scripts;
using TavixToolbox::Runtime::TavixToolboxAssembly::GameState;

constexpr float dt = 0.05f;

// Every level carries the transition view, hidden until shown, that hides by itself 0.3 s
// after it became visible; a level may also carry swallowed items waiting to be thrown.
class TransitionViewTest : public testing_support::GameFixture {
protected:
    TransitionViewTest() : GameFixture(3, 0.2f) {
        // A reload builds new objects, so view and label are pointed at the latest level's
        // components, while shows keeps counting across loads.
        for (int level = 1; level <= 3; ++level)
            builders[level] = [this](engine::Scene& scene) {
                auto* object = engine::SceneObject::Create("TransitionView", &scene);
                view = testing_support::AddHiddenView(object, 0.1f, 0.1f, 0.3f);
                object->AddComponent<TransitionView>();
                view->OnShowStarted().Subscribe([this](rx::Unit) { ++shows; });
                auto* transition = object->GetComponent<TransitionView>();
                label = object->AddComponent<engine::TextLabel>();
                label->text = "TIME'S UP!";
                transition->message = label;
                transition->nothingSwallowedText = nothingSwallowedText;
                if (parkedItems > 0) {
                    auto* container = engine::SceneObject::Create("CollectedItems", &scene);
                    container->AddComponent<ThrowableItems>();
                    for (int i = 0; i < parkedItems; ++i) {
                        auto* item = engine::SceneObject::Create("Parked", &scene);
                        item->SetParent(container);
                        // A parked item is an inactive child of the container; being there is
                        // enough for it to count as waiting.
                        item->SetActive(false);
                    }
                }
            };
        StartUp();
        // Three frames let the first level finish loading, so view is set before a test uses it.
        StepFrames(3, dt);
    }

    /// Plays a collect phase to its end, then follows the view frame by frame until it has
    /// hidden; returns, for each frame, the view's state and the phase after that frame.
    std::vector<std::string> PlayCollectPhase() {
        game()->StartGame();
        phases()->StartCollectPhase();
        std::vector<std::string> timeline;
        bool shown = false;
        // Forty frames make 2 s, well beyond the 0.2 s countdown and the view's own times, and
        // bound the loop if the view fails to show.
        for (int frame = 0; frame < 40; ++frame) {
            StepFrames(1, dt);
            // Visibility alone cannot tell a view at rest from one in motion: it turns false as
            // soon as hiding starts. Progress separates the rest, with 1 for fully shown and 0 for
            // fully hidden.
            const std::string state = view->IsVisible() ? (view->Progress() == 1.f ? "shown" : "showing")
                                                        : (view->Progress() == 0.f ? "hidden" : "hiding");
            shown = shown || view->IsVisible();
            const std::string entry = state + " " + ToString(phases()->CurrentPhase());
            // Equal neighbours are merged, so the timeline holds the order of the states and not
            // their length in frames.
            if (timeline.empty() || timeline.back() != entry) timeline.push_back(entry);
            // A view that has not yet been shown also has progress 0, so the loop ends only after
            // it has been visible once.
            if (shown && !view->IsVisible() && view->Progress() == 0.f) break;
        }
        return timeline;
    }

    engine::UiView* view = nullptr;
    engine::TextLabel* label = nullptr;
    std::string nothingSwallowedText;
    int parkedItems = 0;
    int shows = 0;
};

TEST_F(TransitionViewTest, WithNothingSwallowedTheSameLevelIsLoadedAgainOnceTheViewHasHidden) {
    EXPECT_EQ(PlayCollectPhase(), (std::vector<std::string>{"hidden Collect", "showing CollectEnded", "shown CollectEnded",
                                                            "hiding CollectEnded", "hidden PourEnded"}))
        << "the decision comes when the view has finished hiding, not when it starts";
    EXPECT_EQ(game()->CurrentState(), GameState::LoadingLevel);
    StepFrames(3, dt);
    // Level 1 appears twice: once from the start and once from the reload after the view has
    // hidden.
    EXPECT_EQ(loads, (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(game()->CurrentState(), GameState::MainMenu);
    EXPECT_EQ(std::count(records.begin(), records.end(), "phase Pour"), 0);
}

TEST_F(TransitionViewTest, AnAuthoredWordSaysWhenNothingWasSwallowed) {
    struct Case {
        const char* name;
        int parked;
        std::string authored, shown;
    };
    const Case cases[] = {
        {"nothing swallowed", 0, "NOTHING SWALLOWED!", "NOTHING SWALLOWED!"},
        {"an item waits", 1, "NOTHING SWALLOWED!", "TIME'S UP!"},
        {"no word authored", 0, "", "TIME'S UP!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        parkedItems = c.parked;
        nothingSwallowedText = c.authored;
        // The parked items and the authored text take effect when a level is built, so the level
        // is loaded again for each case.
        game()->LoadLevel();
        StepFrames(3, dt);
        game()->StartGame();
        phases()->StartCollectPhase();
        for (int frame = 0; frame < 40 && !view->IsVisible(); ++frame) StepFrames(1, dt);
        ASSERT_TRUE(view->IsVisible());
        EXPECT_EQ(label->text, c.shown);
        // The phase leaves CollectEnded when the decision is made, which marks the end of the
        // transition for either outcome.
        for (int frame = 0; frame < 40 && phases()->CurrentPhase() == Phase::CollectEnded; ++frame) StepFrames(1, dt);
        // The case with a waiting item goes on to the pour, which is ended here so that the next
        // case does not start in the middle of it.
        if (phases()->CurrentPhase() == Phase::Pour) phases()->EndPourPhase();
        StepFrames(3, dt);
    }
}

TEST_F(TransitionViewTest, ASingleWaitingItemStartsThePourPhaseInstead) {
    parkedItems = 1;
    game()->LoadLevel();  // the level again, now with an item parked in it
    StepFrames(3, dt);
    ASSERT_EQ(loads, (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(PlayCollectPhase(), (std::vector<std::string>{"hidden Collect", "showing CollectEnded", "shown CollectEnded",
                                                            "hiding CollectEnded", "hidden Pour"}));
    StepFrames(3, dt);
    EXPECT_EQ(loads, (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(game()->CurrentState(), GameState::InGame);
    EXPECT_EQ(shows, 1);
}

TEST_F(TransitionViewTest, OtherPhasesNeverShowTheViewAndAHideOutsideTheTransitionDecidesNothing) {
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"PourEnded, at start", [] {}},
        {"Collect", [&] { phases()->StartCollectPhase(); }},
        {"Pour", [&] { phases()->StartPourPhase(); }},
        {"PourEnded", [&] { phases()->EndPourPhase(); }},
    };
    SetCurve(config->SkillCurves->CollectPhaseTimeCurve, 60, 60);  // no countdown ends in this test
    // The cases run in order on one manager, each starting from the phase the one before it left.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        StepFrames(1, 0.01f);
        EXPECT_FALSE(view->IsVisible());
    }
    EXPECT_EQ(shows, 0);

    view->Show();  // shown and hidden by something else
    // One second covers the showing, the 0.3 s until the view hides by itself and the hiding. As
    // the phase is not CollectEnded, that hide neither loads a level nor starts a pour.
    StepFrames(20, dt);
    ASSERT_FALSE(view->IsVisible());
    ASSERT_EQ(view->Progress(), 0.f);
    EXPECT_EQ(phases()->CurrentPhase(), Phase::PourEnded);
    EXPECT_EQ(game()->CurrentState(), GameState::MainMenu);
    EXPECT_EQ(loads, (std::vector<int>{0, 1}));
}

}  // namespace
