/*
 * Presses and lifts simulated fingers and checks which items the thrower launches, when it asks
 * for a new truck and when it refuses to throw. MakeThrower builds a container of parked items, a
 * marker to aim at and the thrower; each test then mixes finger events, bus events and frames of
 * 0.125 s and compares the resulting timeline. A finger event takes effect in the next frame, so a
 * press made after Run(1.25) gives its first throw at 1.375. Most tests wait those 1.25 s because
 * throwing opens at 1.125.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "game/collect/ThrowableItems.h"
#include "game/flow/GameEventRecords.h"
#include "game/pour/PourFixture.h"
#include "game/pour/ProjectileHelper.h"
#include "game/pour/Thrower.h"

namespace {

using namespace GameAssets::Scripts;
using engine::SceneObject;

// A container of parked items (inactive, with weightless bodies), and a thrower at
// (0, 2, 0) aiming at a marker 6 ahead and 2 below. The thrower is made when the
// timeline starts and starts one frame later, so throwing opens at 1.125.
class ThrowerTest : public testing_support::PourFixture {
protected:
    ThrowerTest() { Begin(); }

    // Must be called before the first Run if the times are to match, since the opening delay
    // counts from the thrower's creation. The new items are appended to the list, so a test that
    // calls this twice clears the list in between.
    void MakeThrower(int itemCount, float interval, bool useDir1 = false) {
        auto* container = SceneObject::Create("Items");
        container->AddComponent<ThrowableItems>();
        for (int i = 0; i < itemCount; ++i) {
            auto* item = SceneObject::Create("Item" + std::to_string(i));
            item->SetParent(container);
            item->SetActive(false);
            // Without gravity a thrown item still has its launch velocity after a physics step, so
            // the velocity can be compared directly.
            item->AddComponent<engine::Rigidbody>()->useGravity = false;
            items.push_back(item);
        }
        marker = SceneObject::Create("Marker");
        marker->SetPosition({0, 0, 6});
        auto* object = SceneObject::Create("Thrower");
        object->SetPosition({0, 2, 0});
        thrower = object->AddComponent<Thrower>();
        thrower->TargetMarker = marker;
        thrower->Interval = interval;
        thrower->useDir1 = useDir1;
    }
    void Press(int finger = 1) { touch.PressFinger(finger, {100, 100}); }
    void Release(int finger = 1) { touch.ReleaseFinger(finger); }
    // Parked items are inactive and a throw activates them, so this counts the items thrown so
    // far.
    int ActiveItems() const {
        return static_cast<int>(std::count_if(items.begin(), items.end(), [](SceneObject* i) { return i->ActiveSelf(); }));
    }

    std::vector<SceneObject*> items;
    SceneObject* marker = nullptr;
    Thrower* thrower = nullptr;
};

TEST_F(ThrowerTest, AHoldThrowsAtOnceThenAtTheFirstUpdateAfterEachIntervalUntilTheFingerIsLifted) {
    MakeThrower(5, 0.5f);
    Run(1.25);
    Press();
    // Reaches 2.375, just long enough for the throws at 1.375, 1.875 and 2.375. The lift is then
    // seen at 2.500.
    Run(1.125);
    Release();
    Run(1);
    EXPECT_EQ(timeline, (std::vector<std::string>{"1.375 Thrown", "1.875 Thrown", "2.375 Thrown", "2.500 NewTruck",
                                                  "2.500 TruckUsed"}));
    EXPECT_EQ(ActiveItems(), 3);
}

TEST_F(ThrowerTest, AFingerDownBeforeThrowingOpensStartsNothingEvenWhenHeldPastIt) {
    MakeThrower(3, 0.5f);
    Run(0.5);
    Press();
    // The finger is held from 0.5 to 2.0, across the opening at 1.125, so a thrower that merely
    // looked for a finger being down would throw here.
    Run(1.5);
    Release();
    Run(0.5);
    EXPECT_TRUE(timeline.empty());
    Press();
    Release();
    Run(dt);
    EXPECT_EQ(timeline, (std::vector<std::string>{"2.625 Thrown", "2.625 NewTruck", "2.625 TruckUsed"}))
        << "a tap with its one finger update throws one item and sends the truck away";
}

TEST_F(ThrowerTest, AfterATruckIsRequestedOnlyTheCameraArrivingReopensThrowing) {
    MakeThrower(3, 0.5f);
    Run(1.25);
    Press();
    Release();
    Run(dt);
    // This tap, seen at 1.500, must leave no record: the request at 1.375 has closed throwing,
    // although two items are still parked.
    Press();
    Release();
    Run(dt);
    Raise(std::make_shared<CameraPositionUpdatedEvent>());
    Press();
    Release();
    Run(dt);
    EXPECT_EQ(timeline, (std::vector<std::string>{"1.375 Thrown", "1.375 NewTruck", "1.375 TruckUsed",
                                                  "1.500 CameraUpdated", "1.625 Thrown", "1.625 NewTruck",
                                                  "1.625 TruckUsed"}));
}

TEST_F(ThrowerTest, ASecondFingerRestartsTheHoldWithoutARequestAndEitherLiftEndsIt) {
    // An interval of 3 keeps timed throws out of the picture: the earliest would fall at 4.375 and
    // the test ends at 3.25. The throw at 1.875 can therefore only come from the second finger.
    MakeThrower(5, 3);
    Run(1.25);
    Press(1);
    Run(0.5);
    Press(2);
    Run(0.5);
    Release(1);
    Run(0.5);
    Release(2);
    Run(0.5);
    EXPECT_EQ(timeline, (std::vector<std::string>{"1.375 Thrown", "1.875 Thrown", "2.375 NewTruck", "2.375 TruckUsed"}));
}

TEST_F(ThrowerTest, ABurstEndsTheHoldWithOneRequestAfterTheBurstNotice) {
    MakeThrower(5, 0.5f);
    Run(1.25);
    Press();
    Run(dt);
    // A notice without a burst leaves the hold running, as the throw at 1.875 shows; the burst
    // notice that follows ends it, with three items still parked.
    Raise(std::make_shared<TruckUsedEvent>(false));
    Run(0.5);
    Raise(std::make_shared<TruckUsedEvent>(true));
    Run(1);
    Release();
    Run(dt);
    EXPECT_EQ(timeline, (std::vector<std::string>{"1.375 Thrown", "1.375 TruckUsed", "1.875 Thrown",
                                                  "1.875 TruckUsed burst", "1.875 NewTruck", "1.875 TruckUsed"}));
}

TEST_F(ThrowerTest, TheLastItemAnnouncesAllThrownAndAsksForTheLastReportButSendsNoTruck) {
    MakeThrower(2, 0.5f);
    Run(1.25);
    Press();
    Run(1);
    Release();
    Run(dt);
    // A tap after the last throw must add nothing, neither another request nor a second AllThrown.
    Press();
    Release();
    Run(dt);
    EXPECT_EQ(timeline, (std::vector<std::string>{"1.375 Thrown", "1.875 Thrown", "1.875 AllThrown", "1.875 NewTruck"}));
}

TEST_F(ThrowerTest, WithNothingParkedAFingerStartsNoHoldAndAsksForNoTruck) {
    MakeThrower(0, 0.5f);
    Run(1.25);
    Press();
    Run(1);
    Release();
    Run(dt);
    EXPECT_TRUE(timeline.empty());
}

TEST_F(ThrowerTest, OnlyTheItemsParkedAtTheStartAreThrown) {
    MakeThrower(1, 0.5f);
    // One frame lets the thrower start and take its stock of items; the item added afterwards is
    // not in it, so AllThrown comes after a single throw.
    Run(dt);
    auto* late = SceneObject::Create("Late");
    late->SetParent(ThrowableItems::Instance()->Object());
    late->SetActive(false);
    Run(1.125);
    Press();
    Release();
    Run(dt);
    EXPECT_EQ(timeline, (std::vector<std::string>{"1.375 Thrown", "1.375 AllThrown", "1.375 NewTruck"}));
    EXPECT_FALSE(late->ActiveSelf());
}

// The speed is the one whose 45-degree arc spans the distance; the direction is the arc chosen.
TEST_F(ThrowerTest, AnItemLeavesFromTheThrowerAtScaleOneAlongTheChosenArc) {
    const glm::vec3 from(0, 2, 0), to(0, 0, 6);
    // The distance is sqrt(4 + 36), about 6.32, which gives a speed of about 7.88. Since the
    // marker lies below the thrower, two distinct arcs reach it.
    const float speed = std::sqrt(glm::distance(from, to) * 9.81f);
    glm::vec3 steep, flat;
    ASSERT_TRUE(ProjectileHelper::ComputeDirectionToHitTargetWithSpeed(from, to, -9.81f, speed, steep, flat));
    for (bool useDir1 : {false, true}) {
        SCOPED_TRACE(useDir1);
        items.clear();
        MakeThrower(2, 0.5f, useDir1);
        // An odd scale on the first item proves that the throw itself sets the scale to one.
        items[0]->SetLocalScale(glm::vec3(0.3f));
        Run(1.25);
        Press();
        Release();
        world.Step(dt);  // the throw comes in the input step, before the frame's physics
        ASSERT_TRUE(items[0]->ActiveSelf());
        EXPECT_EQ(items[0]->LocalScale(), glm::vec3(1.f));
        const glm::vec3 direction = useDir1 ? steep : flat;
        const glm::vec3 velocity = items[0]->GetComponent<engine::Rigidbody>()->Velocity();
        EXPECT_NEAR(glm::distance(velocity, direction * speed), 0.f, 1e-3f);
        EXPECT_NEAR(glm::distance(items[0]->Forward(), direction), 0.f, 1e-4f);
        EXPECT_NEAR(glm::distance(glm::normalize(items[0]->Position() - from), direction), 0.f, 1e-4f)
            << "it left from the thrower along the arc";
        SceneObject::Destroy(ThrowableItems::Instance()->Object());
        SceneObject::Destroy(thrower->Object());
        // Lets the removals happen before the next pass creates its own container and thrower.
        Run(dt);
    }
}

}  // namespace
