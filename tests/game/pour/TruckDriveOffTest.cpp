/*
 * Checks what happens to a truck and the litter of thrown items when camera arrivals are
 * announced. The constructor places a truck with a trigger box in its back and four items that
 * differ in position, landed mark and activity. The test raises the arrival event twice and steps
 * frames: the first arrival must change nothing, the second must send the truck off with its
 * counted load while the other active items shrink away.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/collect/ComponentFixture.h"
#include "game/flow/GameEventRecords.h"
#include "game/pour/PourLitter.h"
#include "game/pour/TruckDriveOff.h"

namespace {

using namespace GameAssets::Scripts;
using testing_support::ComponentFixture;

constexpr float dt = 0.05f;

// A truck facing +z with a 2 × 2 × 2 back around (0, 1, 0), and four thrown items: one
// in its back, one that bounced off onto the road, one in flight's end still waiting
// (inactive), and one in the back that was never counted.
class TruckDriveOffTest : public ComponentFixture {
protected:
    TruckDriveOffTest() {
        truck = Make("Truck");
        auto* back = Make("ItemTrigger");
        back->SetParent(truck);
        back->SetLocalPosition({0, 1, 0});
        auto* trigger = back->AddComponent<engine::BoxCollider>();
        trigger->isTrigger = true;
        trigger->size = {2, 2, 2};
        auto* drive = truck->AddComponent<TruckDriveOff>();
        drive->itemTrigger = trigger;
        drive->acceleration = 10;
        Make("Litter")->AddComponent<PourLitter>()->shrinkSeconds = 0.2f;
        inBack = Thrown("InBack", {0.5f, 1, 0.5f}, true);
        onRoad = Thrown("OnRoad", {4, 0, 0}, true);
        waiting = Thrown("Waiting", {0, 1, 0}, false);
        waiting->SetActive(false);
        uncounted = Thrown("Uncounted", {0, 1.5f, 0}, false);
        StepFrames(1, dt);
    }
    // All four items are marked collected; only the landed mark varies. "InBack" and "Uncounted"
    // both lie inside the box and differ in that mark, while "Waiting" and "Uncounted" share their
    // marks and differ in being active.
    engine::SceneObject* Thrown(const std::string& name, glm::vec3 at, bool landed) {
        auto* item = MakeItem(name, at);
        auto* collectable = item->GetComponent<CollectableItem>();
        collectable->SetCollected(true);
        collectable->SetCollidedWithTruck(landed);
        return item;
    }
    void CameraArrived() { bus()->Raise(std::make_shared<CameraPositionUpdatedEvent>()); }

    engine::SceneObject* truck = nullptr;
    engine::SceneObject* inBack = nullptr;
    engine::SceneObject* onRoad = nullptr;
    engine::SceneObject* waiting = nullptr;
    engine::SceneObject* uncounted = nullptr;
};

TEST_F(TruckDriveOffTest, AtTheNextTrucksArrivalTheTruckDrivesOffWithItsLoadAndTheRestOfTheLitterGoes) {
    // The road and uncounted items are going to be destroyed, which would leave the raw members
    // dangling. A Ref turns false instead, so it can be tested afterwards.
    engine::Ref<engine::SceneObject> road(onRoad), load(inBack), left(uncounted);
    CameraArrived();  // this truck's own arrival: nothing moves
    StepFrames(4, dt);
    EXPECT_EQ(truck->Position(), glm::vec3(0.f));
    EXPECT_TRUE(road);

    CameraArrived();  // the next truck's
    StepFrames(1, dt);
    EXPECT_EQ(inBack->Parent(), truck) << "the item in its back rides along";
    // A kinematic body is not moved by forces or collisions, so the item keeps its place relative
    // to its parent.
    EXPECT_TRUE(inBack->GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_EQ(uncounted->Parent(), nullptr) << "only items the truck has counted are its load";
    StepFrames(9, dt);
    // Ten frames make 0.5 s, and acceleration 10 gives about 10 * 0.25 / 2 = 1.25, so the bound of
    // 1 leaves room for frame-by-frame rounding. The 0.2 s of shrinking, four frames, are over by
    // then too.
    EXPECT_GT(truck->Position().z, 1.f) << "cab first, along its facing";
    EXPECT_NEAR(truck->Position().x, 0.f, 1e-5f);
    EXPECT_NEAR(inBack->Position().z - truck->Position().z, 0.5f, 1e-4f);
    EXPECT_FALSE(road) << "the item on the road has shrunk away";
    EXPECT_FALSE(left) << "so has the uncounted one in the back";
    EXPECT_TRUE(load);
    EXPECT_FALSE(waiting->IsDestroyed()) << "an item still waiting to be thrown is left alone";
}

}  // namespace
