/*
 * Two one-time hints are put through phase changes, camera events, hole moves and drops of the
 * scene's item count, to see when they show, when they go and when they count as seen. A test
 * changes one of these inputs, steps frames so that the hint components can react, then reads the
 * view on the hint's own object and the FirstTimeHints service. A hint that goes without being
 * followed must stay unseen, so visibility and the seen record are checked apart.
 */
#include <gtest/gtest.h>

#include "engine/camera/CameraRig.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/ui/UiView.h"
#include "game/flow/GameEventRecords.h"
#include "game/collect/ComponentFixture.h"
#include "game/feedback/FirstTimeHint.h"
#include "game/flow/FirstTimeHints.h"

namespace {

using namespace GameAssets::Scripts;
using testing_support::ComponentFixture;

constexpr float dt = 0.05f;

// A collect phase of 1 s; each hint's view shows and hides in 0.1 s.
class FirstTimeHintTest : public ComponentFixture {
protected:
    FirstTimeHintTest() : ComponentFixture(1) {
        hole = Make("Hole");
        drag = MakeHint(FirstTimeHints::DragToMove);
        drag->hole = hole;
        pour = MakeHint(FirstTimeHints::HoldToPour);
        StepFrames(1, dt);
    }
    // The name serves twice: as the object's name and as the key under which the hint is recorded
    // as seen.
    FirstTimeHint* MakeHint(const char* name) {
        auto* object = Make(name);
        auto* view = object->AddComponent<engine::UiView>();
        view->startVisible = false;
        view->showDuration = view->hideDuration = 0.1f;
        auto* hint = object->AddComponent<FirstTimeHint>();
        hint->hint = name;
        return hint;
    }
    static bool Shown(const FirstTimeHint* hint) { return hint->Object()->GetComponent<engine::UiView>()->IsVisible(); }
    std::shared_ptr<FirstTimeHints> seen() { return Locator::GetService<FirstTimeHints>(); }
    // The pour hint takes a drop of the scene's item count for a throw, so no item object is
    // needed.
    void Throw() {
        auto& count = CollectableItem::CollectedItemCountOnScene();
        count.SetValue(count.Value() - 1);
    }
    void CameraArrived() { bus()->Raise(std::make_shared<CameraPositionUpdatedEvent>()); }

    engine::SceneObject* hole = nullptr;
    FirstTimeHint* drag = nullptr;
    FirstTimeHint* pour = nullptr;
};

TEST_F(FirstTimeHintTest, DragToMoveShowsUntilTheHoleFirstMovesAndNeverAgain) {
    EXPECT_FALSE(Shown(drag)) << "nothing before the first collect phase";
    phases()->StartCollectPhase();
    StepFrames(2, dt);
    EXPECT_TRUE(Shown(drag));
    EXPECT_FALSE(Shown(pour));
    // The still distance lies between the two positions used here: 0.02 leaves the hint up, 0.5
    // takes it down and marks it seen.
    hole->SetPosition({0.02f, 0, 0});
    StepFrames(2, dt);
    EXPECT_TRUE(Shown(drag)) << "a nudge below the still distance is not a move";
    hole->SetPosition({0.5f, 0, 0});
    StepFrames(2, dt);
    EXPECT_FALSE(Shown(drag));
    EXPECT_TRUE(seen()->HasSeen(FirstTimeHints::DragToMove));

    // The phase lasts 1 s, so 1.5 s outlasts it and the next start begins a new collect phase.
    Advance(1.5, dt);  // the countdown ends
    phases()->StartCollectPhase();
    StepFrames(2, dt);
    EXPECT_FALSE(Shown(drag)) << "a hint seen once stays away";
}

TEST_F(FirstTimeHintTest, AHintNotYetFollowedGoesWithItsPhaseAndComesBackWithTheNext) {
    phases()->StartCollectPhase();
    StepFrames(2, dt);
    ASSERT_TRUE(Shown(drag));
    Advance(1.5, dt);  // the countdown ends without a move
    EXPECT_FALSE(Shown(drag));
    EXPECT_FALSE(seen()->HasSeen(FirstTimeHints::DragToMove));
    engine::SceneObject::Destroy(hole);  // the pour phase destroys the hole: that is no move either
    phases()->StartPourPhase();
    CameraArrived();
    StepFrames(2, dt);
    EXPECT_FALSE(seen()->HasSeen(FirstTimeHints::DragToMove));
    EXPECT_TRUE(Shown(pour));
}

TEST_F(FirstTimeHintTest, HoldToPourShowsInThePourOnceTheTruckIsInViewUntilTheFirstThrow) {
    // A throw leaves four of the five items, so the hint goes because of the throw and not because
    // nothing is left.
    CollectableItem::CollectedItemCountOnScene().SetValue(5);
    phases()->StartPourPhase();
    StepFrames(4, dt);
    EXPECT_FALSE(Shown(pour)) << "no truck in view yet";
    CameraArrived();
    StepFrames(2, dt);
    EXPECT_TRUE(Shown(pour));
    Throw();
    StepFrames(2, dt);
    EXPECT_FALSE(Shown(pour));
    EXPECT_TRUE(seen()->HasSeen(FirstTimeHints::HoldToPour));
    phases()->EndPourPhase();
    phases()->StartPourPhase();
    StepFrames(2, dt);
    EXPECT_FALSE(Shown(pour));
}

TEST_F(FirstTimeHintTest, HoldToPourWaitsForTheCameraToFinishItsMoveToTheTruck) {
    engine::CameraRig rig(0.5f);
    // The world is given a pointer to a local rig, so the rig is removed again before the test
    // returns.
    world.AddSystem(&rig);
    auto* target = Make("Target");
    auto* holeCamera = Make("HoleCamera")->AddComponent<engine::VirtualCamera>();
    holeCamera->followTarget = target;
    // One frame settles the rig on the hole camera, which gives it something to blend from when
    // the truck camera appears.
    StepFrames(1, dt);
    auto* truckCamera = Make("TruckCamera")->AddComponent<engine::VirtualCamera>();
    truckCamera->followTarget = target;
    truckCamera->priority = 20;
    phases()->StartPourPhase();
    StepFrames(1, dt);
    ASSERT_TRUE(rig.IsBlending());
    CameraArrived();
    StepFrames(2, dt);
    EXPECT_FALSE(Shown(pour)) << "the camera is still on its way";
    // The blend takes 0.5 s, so another 0.6 s sees it finished; the arrival raised during the
    // blend is remembered and needs no second event.
    Advance(0.6, dt);
    EXPECT_FALSE(rig.IsBlending());
    EXPECT_TRUE(Shown(pour));
    world.RemoveSystem(&rig);
}

TEST_F(FirstTimeHintTest, AThrowBeforeTheTruckIsInViewLeavesHoldToPourUnshownAndSeen) {
    CollectableItem::CollectedItemCountOnScene().SetValue(5);
    phases()->StartPourPhase();
    StepFrames(2, dt);
    Throw();
    // The throw gets a frame of its own before the arrival, so the hint is already seen when the
    // truck comes into view.
    StepFrames(1, dt);
    CameraArrived();
    StepFrames(4, dt);
    EXPECT_FALSE(Shown(pour));
    EXPECT_TRUE(seen()->HasSeen(FirstTimeHints::HoldToPour));
}

}  // namespace
