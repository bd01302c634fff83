/*
 * A cue announcing the next truck is driven by truck and camera events on the bus, the phase, the
 * item count and finger touches. A release during the pour starts its delay, the view then stays
 * up until the camera event arrives, and a finger put down in between shakes it. The tests advance
 * time past or short of the 0.15 s delay and read the view's visibility and the shake's state.
 */
#include <gtest/gtest.h>

#include "engine/effects/TweenAnimation.h"
#include "engine/input/TouchInput.h"
#include "engine/ui/UiView.h"
#include "game/collect/ComponentFixture.h"
#include "game/feedback/TruckComingView.h"
#include "game/flow/GameEventRecords.h"

namespace {

using namespace GameAssets::Scripts;
using testing_support::ComponentFixture;

constexpr float dt = 0.05f;

// The cue waits 0.15 s of not throwing; its view shows and hides in 0.1 s. Five items wait.
class TruckComingViewTest : public ComponentFixture {
protected:
    TruckComingViewTest() {
        world.AddSystem(&touch);
        auto* object = Make("TruckComing");
        view = object->AddComponent<engine::UiView>();
        view->startVisible = false;
        view->showDuration = view->hideDuration = 0.1f;
        shake = object->AddComponent<engine::TweenAnimation>();
        shake->kind = engine::TweenAnimationKind::Shake;
        // With no play on start, a playing shake can be put down to the cue.
        shake->playOnStart = false;
        cue = object->AddComponent<TruckComingView>();
        cue->shake = shake;
        CollectableItem::CollectedItemCountOnScene().SetValue(5);
        StepFrames(1, dt);
    }
    // The touch member is destroyed before the base fixture's world, so it has to leave the world
    // first.
    ~TruckComingViewTest() override { world.RemoveSystem(&touch); }

    void Released() { bus()->Raise(std::make_shared<TruckUsedEvent>(false)); }
    void Burst() { bus()->Raise(std::make_shared<TruckUsedEvent>(true)); }
    void Arrived() { bus()->Raise(std::make_shared<CameraPositionUpdatedEvent>()); }

    engine::TouchInput touch;
    engine::UiView* view = nullptr;
    engine::TweenAnimation* shake = nullptr;
    TruckComingView* cue = nullptr;
};

TEST_F(TruckComingViewTest, ShowsFromAReleaseUntilTheCameraHasReachedTheNextTruck) {
    phases()->StartPourPhase();
    Arrived();  // the first truck, a frame after the phase began
    Advance(0.5, dt);
    EXPECT_FALSE(view->IsVisible());
    Released();
    // 0.1 s is short of the 0.15 s delay; the next 0.1 s makes 0.2 s and passes it.
    Advance(0.1, dt);
    EXPECT_FALSE(view->IsVisible()) << "not before its delay";
    Advance(0.1, dt);
    EXPECT_TRUE(view->IsVisible());
    Advance(1.5, dt);
    EXPECT_TRUE(view->IsVisible()) << "all the while the truck drives in";
    Arrived();
    StepFrames(1, dt);
    EXPECT_FALSE(view->IsVisible());
}

TEST_F(TruckComingViewTest, StaysAwayWhenNoTruckIsAwaited) {
    struct Case {
        const char* name;
        std::function<void()> setUp;
    };
    const Case cases[] = {
        {"a truck's own burst notice", [&] { phases()->StartPourPhase(); Arrived(); StepFrames(1, dt); Burst(); }},
        {"a notice in the collect phase", [&] { phases()->StartCollectPhase(); Released(); }},
        {"the last item thrown", [&] {
             phases()->StartPourPhase();
             // The count reaches 0 before the release is announced, so no further truck is due
             // when the notice comes.
             CollectableItem::CollectedItemCountOnScene().SetValue(0);
             Released();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp();
        Advance(0.5, dt);
        EXPECT_FALSE(view->IsVisible());
        // The cases share one fixture, so the pour is ended and the five items are restored before
        // the next case.
        phases()->EndPourPhase();
        CollectableItem::CollectedItemCountOnScene().SetValue(5);
        StepFrames(2, dt);
    }
}

TEST_F(TruckComingViewTest, AFingerDownWhileTheTruckComesShakesTheCue) {
    phases()->StartPourPhase();
    Arrived();
    Advance(0.2, dt);
    touch.PressFinger(1, {100, 100});
    StepFrames(1, dt);
    EXPECT_FALSE(shake->IsPlaying()) << "a hold that throws is no early finger";
    // Lifting the finger makes the later press a new touch, which is what shakes the cue, rather
    // than a hold carried over from the throw.
    touch.ReleaseFinger(1);
    Released();
    Advance(0.3, dt);
    ASSERT_TRUE(view->IsVisible());
    touch.PressFinger(1, {100, 100});
    StepFrames(1, dt);
    EXPECT_TRUE(shake->IsPlaying());
}

}  // namespace
