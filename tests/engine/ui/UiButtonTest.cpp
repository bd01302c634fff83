/*
 * Checks when a button's Click succeeds, is refused or is silently ignored. Each case builds a
 * small hierarchy, counts what OnClick and OnRefused deliver, and compares the counts with Click's
 * return value. The outcome depends on the button's own flag, on the state of the objects and
 * views above it, and on whether anything listens. Hierarchies are destroyed and a frame is run
 * after each case, so that none carries over into the next.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiButton.h"
#include "engine/ui/UiView.h"
#include "support/WorldFixture.h"

namespace {

class UiButtonTest : public testing_support::WorldFixture {};

TEST_F(UiButtonTest, ClicksOnlyWhenInteractableAndActiveInTheHierarchyAndRefusesOnlyWhenNotInteractable) {
    // The first three flags set up the scene and the last two are the expected outcome. Only the
    // second row expects a refusal: a button that is switched off refuses while its parent is
    // active and not destroyed, and otherwise stays silent.
    struct Case {
        bool interactable, parentActive, destroyed, clicks, refuses;
    } cases[] = {
        {true, true, false, true, false},
        {false, true, false, false, true},
        {true, false, false, false, false},
        {false, false, false, false, false},
        {true, true, true, false, false},
        {false, true, true, false, false},
    };
    for (const auto& c : cases) {
        auto* parent = Make("menu");
        auto* object = Make("button");
        object->SetParent(parent);
        auto* button = object->AddComponent<engine::UiButton>();
        int clicks = 0, refusals = 0;
        button->OnClick().Subscribe([&](rx::Unit) { ++clicks; });
        button->OnRefused().Subscribe([&](rx::Unit) { ++refusals; });
        button->interactable = c.interactable;
        parent->SetActive(c.parentActive);
        // Destruction waits for the end of the frame, so the button can still be called below, yet
        // it must already ignore the click.
        if (c.destroyed) engine::SceneObject::Destroy(parent);

        EXPECT_EQ(button->Click(), c.clicks);
        EXPECT_EQ(clicks, c.clicks ? 1 : 0);
        EXPECT_EQ(refusals, c.refuses ? 1 : 0);
        engine::SceneObject::Destroy(parent);
        StepFrames(1);
    }
}

// A hidden view is not drawn and takes no clicks, wherever it sits above the button; a view
// on its way in or out still does (the player sees it).
TEST_F(UiButtonTest, AButtonUnderAHiddenViewTakesNoClickAtAnyDepth) {
    enum class State { Hidden, Showing, Shown, Hiding };
    struct Case {
        int viewDepth;  // 0: on the button's own object, 1: its parent, 2: the parent's parent
        State state;
        bool clicks;
    } cases[] = {
        {0, State::Hidden, false}, {1, State::Hidden, false}, {2, State::Hidden, false}, {2, State::Showing, true},
        {2, State::Shown, true},   {2, State::Hiding, true},  {1, State::Shown, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.viewDepth << " up, state " << static_cast<int>(c.state));
        auto* screen = Make("screen");
        auto* panel = Make("panel");
        auto* object = Make("button");
        panel->SetParent(screen);
        object->SetParent(panel);
        // Indexed by viewDepth: 0 gives the button's own object and 2 the screen.
        engine::SceneObject* const holders[] = {object, panel, screen};
        // The view is built by hand so that its durations and starting state are set before it is
        // attached.
        auto view = std::make_unique<engine::UiView>();
        view->showDuration = view->hideDuration = 1.f;
        view->startVisible = false;
        auto* added = static_cast<engine::UiView*>(holders[c.viewDepth]->Attach(std::move(view)));
        auto* button = object->AddComponent<engine::UiButton>();
        int clicks = 0;
        button->OnClick().Subscribe([&](rx::Unit) { ++clicks; });
        // The state comes from how much time passes. Show with no frame after it leaves the view
        // on its way in; three frames of 0.5 s make 1.5 s, more than the 1 s it needs, so it is
        // fully shown; Hide with no frame after it leaves it on its way out.
        if (c.state != State::Hidden) added->Show();
        if (c.state == State::Shown || c.state == State::Hiding) StepFrames(3, 0.5f);
        if (c.state == State::Hiding) added->Hide();

        EXPECT_EQ(button->Click(), c.clicks);
        EXPECT_EQ(clicks, c.clicks ? 1 : 0);
        engine::SceneObject::Destroy(screen);
        StepFrames(1);
    }
}

}  // namespace

namespace {

class UiButtonHearingTest : public testing_support::WorldFixture {};

// A click counts as clicked only when something hears it: a subscriber or an authored action.
TEST_F(UiButtonHearingTest, AClickThatNothingHearsIsNotReportedAsClicked) {
    // The button stays the same throughout and only its listeners change, so the three results
    // follow the subscription: none, one, none again.
    auto* button = Make("button")->AddComponent<engine::UiButton>();
    EXPECT_FALSE(button->Click());
    auto subscription = button->OnClick().Subscribe([](rx::Unit) {});
    EXPECT_TRUE(button->Click());
    subscription.Dispose();
    EXPECT_FALSE(button->Click());
}

}  // namespace
