/*
 * Covers the life of collectable items, the spawner that lays them out in a grid, and the
 * component that keeps a body asleep. Two static counters are followed: the items that exist,
 * which changes with creation and destruction, and the items collected, which rises with each
 * swallow. Items also react to the game's phases, which the tests drive through the fixture.
 * Destruction and the first start of a component take effect only when a frame runs, so the checks
 * stand deliberately before or after StepFrames.
 */
#include <gtest/gtest.h>

#include "game/collect/ComponentFixture.h"
#include "game/collect/FruitSpawner.h"

namespace {

using namespace GameAssets::Scripts;
using testing_support::ComponentFixture;
using testing_support::Near;

using CollectableItemTest = ComponentFixture;

int Collected() { return CollectableItem::CollectedItemCountOnScene().Value(); }

TEST_F(CollectableItemTest, TheItemCountFollowsCreationAndEveryKindOfDestruction) {
    // The counter is static and outlives a single test, so the tests compare differences from a
    // starting value and not absolute counts.
    const int base = CollectableItem::ItemCountOnScene();
    auto* a = MakeItem("A", {0, 0, 0});
    MakeItem("B", {2, 0, 0});
    auto* inactive = MakeItem("C", {4, 0, 0});
    inactive->SetActive(false);
    EXPECT_EQ(CollectableItem::ItemCountOnScene() - base, 3) << "counted when created, started or not";
    StepFrames(1);
    engine::SceneObject::Destroy(a);
    EXPECT_EQ(CollectableItem::ItemCountOnScene() - base, 3) << "destruction runs at the end of the frame";
    StepFrames(1);
    EXPECT_EQ(CollectableItem::ItemCountOnScene() - base, 2);
    world.Scenes().LoadScene(1);  // single mode: the scene holding B and C is unloaded
    StepFrames(2);
    EXPECT_EQ(CollectableItem::ItemCountOnScene() - base, 0);
}

TEST_F(CollectableItemTest, ThePourPhaseRemovesEveryItemNotSwallowedAndSparesTheSwallowedOnes) {
    const int base = CollectableItem::ItemCountOnScene();
    // A Ref turns false once its object is gone, so it can be tested after the destruction, where
    // a raw pointer would dangle.
    engine::Ref<engine::SceneObject> lying(MakeItem("Lying", {0, 0, 0}));
    auto* swallowedObject = MakeItem("Swallowed", {2, 0, 0});
    auto* parkedObject = MakeItem("Parked", {4, 0, 0});
    StepFrames(1);
    swallowedObject->GetComponent<CollectableItem>()->SetCollected(true);
    parkedObject->GetComponent<CollectableItem>()->SetCollected(true);
    // This item is both swallowed and inactive. It must be spared for having been collected,
    // whether or not it is active.
    parkedObject->SetActive(false);
    engine::Ref<engine::SceneObject> swallowed(swallowedObject), parked(parkedObject);

    phases()->StartCollectPhase();
    phases()->TimeRemaining().SetValue(0);  // the countdown ends
    StepFrames(1);
    EXPECT_TRUE(lying) << "Collect and CollectEnded remove nothing";

    phases()->StartPourPhase();
    EXPECT_TRUE(lying->IsDestroyRequested()) << "destroyed in the change of phase";
    EXPECT_FALSE(swallowed->IsDestroyRequested());
    EXPECT_FALSE(parked->IsDestroyRequested());
    StepFrames(1);
    EXPECT_FALSE(lying);
    EXPECT_TRUE(swallowed);
    EXPECT_TRUE(parked);
    EXPECT_EQ(CollectableItem::ItemCountOnScene() - base, 2);

    engine::Ref<engine::SceneObject> late(MakeItem("Late", {6, 0, 0}));
    StepFrames(1);
    EXPECT_FALSE(late) << "an item that starts during the pour phase removes itself on its first frame";
    EXPECT_TRUE(swallowed);
}

TEST_F(CollectableItemTest, EverySwallowRaisesTheCollectedCounterAndOnlyThrowingLowersIt) {
    auto* throwable = MakeItem("Apple", {0, 0, 0})->GetComponent<CollectableItem>();
    auto* nonThrowable = MakeItem("Stone", {2, 0, 0}, 1, true)->GetComponent<CollectableItem>();
    StepFrames(1);
    const int base = Collected();
    std::vector<int> seen;
    // Subscribing delivers the current value at once, which is the leading 0 in the expected list.
    // The two swallows then give 1 and 2, the throw gives 1, and the changes of phase add nothing.
    auto watching = CollectableItem::CollectedItemCountOnScene().AsObservable().Subscribe([&](int v) { seen.push_back(v - base); });

    throwable->SetCollected(true);
    nonThrowable->SetCollected(true);
    // Destroying a swallowed item lowers the count of existing items but must leave the collected
    // counter alone.
    engine::SceneObject::Destroy(nonThrowable->Object());  // as the swallower does with it
    StepFrames(1);
    auto& counter = CollectableItem::CollectedItemCountOnScene();
    counter.SetValue(counter.Value() - 1);  // the thrower throws the throwable one
    phases()->StartPourPhase();
    phases()->EndPourPhase();
    StepFrames(1);
    watching.Dispose();
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 1})) << "the non-throwable item stays counted; phases reset nothing";
    EXPECT_TRUE(throwable->Collected());
}

class FruitSpawnerTest : public ComponentFixture {
protected:
    // The template's own rotation shows that copies are made without rotation.
    std::shared_ptr<engine::Template> plum = MakeTemplate(R"({"name": "Plum", "tag": "CollectableItem", "layer": 8,
        "rotation": [0, 45, 0], "components": [{"type": "CollectableItem", "expWorth": 2, "moneyWorth": 3}]})");
    // As the levels author their items: a body that sleeps once placed.
    std::shared_ptr<engine::Template> restingPlum = MakeTemplate(R"({"name": "Plum", "tag": "CollectableItem", "layer": 8,
        "components": [{"type": "CollectableItem"}, {"type": "Rigidbody"}, {"type": "SphereCollider", "radius": 0.25},
                       {"type": "SleepBody"}]})");

    /// Every object named `name` in the scene.
    std::vector<engine::SceneObject*> Named(const std::string& name) {
        // Destroyed objects are left out, so a group removed by an earlier case is not found
        // again.
        std::vector<engine::SceneObject*> found;
        for (auto& object : world.Scenes().GetSceneAt(0)->Objects())
            if (object->Name() == name && !object->IsDestroyed()) found.push_back(object.get());
        return found;
    }
};

TEST_F(FruitSpawnerTest, LaysOutTheGridColumnByColumnAroundItsPositionUnderANewGroup) {
    struct Case {
        const char* name;
        int columns, rows;
        float xOffset, zOffset;
        glm::vec3 position;
        std::vector<glm::vec2> expected;  // (x, z) in the order of creation
    };
    // The expected grids start (count - 1) / 2 whole steps before the spawner, rounded down. Four
    // columns at x = 5 start one step back and run 4, 5, 6, 7; three rows 0.5 apart around z = -1
    // run -1.5, -1, -0.5. For INT32_MIN even count - 1 would overflow, so that row covers counts
    // to be turned away before such arithmetic.
    const Case cases[] = {
        {"3 × 2 at the origin", 3, 2, 1, 1, {0, 0, 0}, {{-1, 0}, {-1, 1}, {0, 0}, {0, 1}, {1, 0}, {1, 1}}},
        {"an even count reaches one step farther toward +x", 4, 1, 1, 1, {5, 2, 0}, {{4, 0}, {5, 0}, {6, 0}, {7, 0}}},
        {"a single column and row at the spawner", 1, 1, 3, 3, {-2, 1, 7}, {{-2, 7}}},
        {"offsets of their own, three rows", 2, 3, 2, 0.5f, {1, 0.5f, -1}, {{1, -1.5f}, {1, -1}, {1, -0.5f}, {3, -1.5f}, {3, -1}, {3, -0.5f}}},
        {"no columns", 0, 3, 1, 1, {0, 0, 0}, {}},
        {"a negative count", -2, 3, 1, 1, {0, 0, 0}, {}},
        {"no rows", 3, 0, 1, 1, {0, 0, 0}, {}},
        {"the least counts there are", INT32_MIN, INT32_MIN, 1, 1, {0, 0, 0}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The spawner under a moved, turned parent: its world position counts, its turn does not.
        auto* parent = Make("Field");
        parent->SetPosition({10, 0, 0});
        parent->SetRotation(glm::angleAxis(glm::radians(30.f), glm::vec3(0, 1, 0)));
        auto* spawnerObject = Make("Spawner");
        spawnerObject->SetParent(parent);
        // Set after the parent, as a world position: the expected coordinates are measured from
        // c.position and take no account of the parent's shift or its turn of 30 degrees.
        spawnerObject->SetPosition(c.position);
        auto* spawner = spawnerObject->AddComponent<FruitSpawner>();
        spawner->spawnOnX = c.columns;
        spawner->spawnOnZ = c.rows;
        spawner->xOffset = c.xOffset;
        spawner->zOffset = c.zOffset;
        spawner->collectableItemTemplate = plum;
        const int before = CollectableItem::ItemCountOnScene();
        // The spawner's fields were filled in after AddComponent, so it can only spawn correctly
        // when it starts, which happens in this frame.
        StepFrames(1);

        const auto groups = Named("Spawned Plums");
        ASSERT_EQ(groups.size(), 1u) << "made even when nothing is spawned";
        auto* group = groups[0];
        EXPECT_EQ(group->Parent(), nullptr);
        EXPECT_EQ(group->Position(), glm::vec3(0));
        EXPECT_EQ(CollectableItem::ItemCountOnScene() - before, static_cast<int>(c.expected.size()));
        ASSERT_EQ(group->Children().size(), c.expected.size());
        // The children are compared by index, so this also checks the order of creation: all rows
        // of one column before the next column.
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            SCOPED_TRACE(i);
            auto* item = group->Children()[i];
            EXPECT_EQ(item->Name(), "Plum");
            // The expected pairs hold (x, z), so the pair's y is the item's z; the height comes
            // from the spawner.
            EXPECT_TRUE(Near(item->Position(), {c.expected[i].x, c.position.y, c.expected[i].y}, 1e-4f));
            EXPECT_TRUE(Near(glm::eulerAngles(item->Rotation()), {0, 0, 0}, 1e-4f)) << "copies stand without rotation";
            EXPECT_EQ(item->GetComponent<CollectableItem>()->ExpWorth(), 2);
        }
        // The group has no parent, so destroying the field does not remove it and it has to go
        // separately.
        engine::SceneObject::Destroy(group);
        engine::SceneObject::Destroy(parent);
        StepFrames(1);
    }
}

TEST_F(FruitSpawnerTest, ABodyWithSleepBodyRestsUntilDisturbed) {
    auto* resting = Make("Resting");
    resting->SetPosition({0, 3, 0});
    resting->AddComponent<engine::Rigidbody>();
    resting->AddComponent<engine::SphereCollider>()->radius = 0.25f;
    // Added after the body and its collider, because it acts as soon as it is created and needs a
    // body to put to sleep.
    resting->AddComponent<SleepBody>();
    auto* loose = Make("Loose");  // the same body without SleepBody, for comparison
    loose->SetPosition({20, 3, 0});
    loose->AddComponent<engine::Rigidbody>();
    loose->AddComponent<engine::SphereCollider>()->radius = 0.25f;
    Make("NoBody")->AddComponent<SleepBody>();  // nothing to put to sleep: nothing happens

    EXPECT_TRUE(resting->GetComponent<engine::Rigidbody>()->IsSleeping()) << "asleep as soon as created";
    StepFrames(25, engine::World::FixedDeltaTime);
    EXPECT_EQ(resting->Position().y, 3.f) << "no ground below, yet it does not fall";
    // The loose body falls more than one unit in the same frames, which shows that gravity is at
    // work and that the other stays up only because it sleeps.
    EXPECT_LT(loose->Position().y, 2.f);
    // The push is sideways, along z, so the drop in height checked below comes from gravity acting
    // on the woken body and not from the push itself.
    resting->GetComponent<engine::Rigidbody>()->AddForce({0, 0, 1}, engine::ForceMode::VelocityChange);
    StepFrames(10, engine::World::FixedDeltaTime);
    EXPECT_LT(resting->Position().y, 3.f) << "a force wakes it";
}

TEST_F(FruitSpawnerTest, SpawnedItemsRestAsleepWhereTheyArePlaced) {
    auto* spawner = Make("Spawner")->AddComponent<FruitSpawner>();
    spawner->spawnOnX = 2;
    spawner->spawnOnZ = 1;
    spawner->collectableItemTemplate = restingPlum;
    spawner->Object()->SetPosition({0, 3, 0});
    std::vector<std::string> timeline, expected;
    // Each step adds one entry for each of the two items, ten in all. Keeping the whole history
    // means that an item that woke for a single step, or that was awake in the frame it was
    // spawned, would show up as a difference.
    for (int step = 1; step <= 5; ++step) {
        StepFrames(1, engine::World::FixedDeltaTime);
        for (auto* item : Named("Plum"))
            timeline.push_back(std::string(item->GetComponent<engine::Rigidbody>()->IsSleeping() ? "asleep" : "awake") + " at " +
                               std::to_string(item->Position().y));
        // std::to_string prints six decimals, so both sides read "asleep at 3.000000" and a drop
        // too small to change those digits is not noticed.
        expected.insert(expected.end(), 2, "asleep at " + std::to_string(3.f));
    }
    EXPECT_EQ(timeline, expected);
}

}  // namespace
