/*
 * Exercises trigger colliders through the physics world: which pairs count as an entry, in which
 * step, in what order and how often. A typical test creates shapes, subscribes an EntryLog to the
 * triggers, steps the world and compares the recorded "trigger<other" strings with an exact list,
 * so missing, repeated and misordered entries all fail. Most bodies have gravity turned off, so
 * they move as the test dictates.
 */
#include <string>
#include <vector>

#include "OpeningGround.h"
#include "PhysicsTest.h"
#include "engine/core/Log.h"
#include "support/Hooks.h"

namespace engine {
namespace {

using PhysicsTrigger = PhysicsTest;

// Records every entry of the triggers it watches: which trigger, who entered, in which step.
class EntryLog {
public:
    // The callback holds this log's address, so the log must stay in place for as long as the
    // trigger can report entries.
    void Watch(SceneObject* trigger) {
        trigger->GetComponent<Collider>()->OnTriggerEnter().Subscribe([this, trigger](Collider* other) {
            entries.push_back(trigger->Name() + "<" + other->Object()->Name());
            steps.push_back(step);
        });
    }
    // Call it before the world's step, so that entries raised during that step carry its number;
    // the first step is then 1.
    void Step() { ++step; }

    // Both lists grow together: entries[i] happened in steps[i].
    std::vector<std::string> entries;
    std::vector<int> steps;

private:
    int step = 0;
};

// Each subscriber of a trigger is a trigger callback of the component that subscribed: one
// that throws is logged as such, and the others still receive the entry.
TEST_F(PhysicsTrigger, ASubscriberThatThrowsIsLoggedAndTheOthersStillReceiveTheEntry) {
    auto* trigger = CreateTrigger({0, 0, 0}, {1, 1, 1});
    auto* ball = CreateSphere({0, 0, 0}, 0.25f, 1);
    Body(ball).useGravity = false;
    std::vector<std::string> errors, entries;
    auto logged = Log::Lines().Subscribe([&](const LogLine& line) {
        if (line.isError) errors.push_back(line.text);
    });
    auto* faulty = SceneObject::Create("faulty")->AddComponent<testing_support::HookComponent>();
    // Subscribing inside the start hook ties the callback to this component, which is how the
    // expected message can name HookComponent and "faulty".
    faulty->start = [trigger] {
        trigger->GetComponent<Collider>()->OnTriggerEnter().Subscribe([](Collider*) { throw std::runtime_error("boom"); });
    };
    auto* watcher = SceneObject::Create("watcher")->AddComponent<testing_support::HookComponent>();
    watcher->start = [trigger, &entries] {
        trigger->GetComponent<Collider>()->OnTriggerEnter().Subscribe([&entries](Collider* other) { entries.push_back(other->Object()->Name()); });
    };
    Step(3);
    // The handler writes to a local vector by reference, so it is detached before that vector goes
    // away.
    logged.Dispose();
    EXPECT_EQ(entries, (std::vector<std::string>{"sphere"}));
    EXPECT_EQ(errors, (std::vector<std::string>{"Error in a trigger callback of HookComponent on \"faulty\": boom"}));
    // The ball stays inside for three steps, yet there is one entry, hence one throw and one
    // counted error.
    EXPECT_EQ(world.CallbackErrors(), 1);
}

TEST_F(PhysicsTrigger, ReportsAnEntryOnceInTheStepTheOverlapBegins) {
    auto* trigger = CreateTrigger({0, 0, 0}, {1, 1, 1});
    auto* ball = CreateSphere({-3, 0, 0}, 0.25f, 1);
    Body(ball).useGravity = false;
    Body(ball).SetVelocity({5, 0, 0});  // 0.1 per step
    EntryLog log;
    log.Watch(trigger);
    int firstOverlap = -1;
    for (int step = 1; step <= 60; ++step) {
        log.Step();
        Step();
        // The ball's right side starts at -2.75 and gains 0.1 per step: -0.55 after step 22, -0.45
        // after step 23, which passes the box face at -0.5. The entry must come in that same step,
        // not one later. The remaining steps carry the ball out again without a second entry.
        if (firstOverlap < 0 && ball->Position().x + 0.25f > -0.5f) firstOverlap = step;
    }
    EXPECT_EQ(log.entries, std::vector<std::string>{"trigger<sphere"});
    EXPECT_EQ(log.steps, std::vector<int>{firstOverlap});
}

TEST_F(PhysicsTrigger, PushesNothing) {
    CreateTrigger({0, 0, 0}, {1, 1, 1});
    auto* ball = CreateSphere({-2, 0, 0}, 0.25f, 1);
    Body(ball).useGravity = false;
    Body(ball).SetVelocity({5, 0, 0});
    Simulate(1);
    // From -2, one second at speed 5 ends at 3 if the box in between neither slows nor deflects
    // the ball.
    EXPECT_TRUE(Near(ball->Position(), {3, 0, 0}, 1e-4f));
    EXPECT_TRUE(Near(Body(ball).Velocity(), {5, 0, 0}, 1e-5f));
}

TEST_F(PhysicsTrigger, ReportsAgainAfterLeavingAndComingBack) {
    auto* trigger = CreateTrigger({0, 0, 0}, {1, 1, 1});
    auto* ball = CreateSphere({-2, 0, 0}, 0.25f, 1);
    Body(ball).useGravity = false;
    EntryLog log;
    log.Watch(trigger);
    Body(ball).SetVelocity({5, 0, 0});
    Simulate(0.8f);  // through, out at x = 2
    Body(ball).SetVelocity({-5, 0, 0});
    Simulate(0.8f);  // back through
    EXPECT_EQ(log.entries, (std::vector<std::string>{"trigger<sphere", "trigger<sphere"}));
}

TEST_F(PhysicsTrigger, ReportsAgainAfterDroppingOutOfTheSimulation) {
    auto* trigger = CreateTrigger({0, 0, 0}, {2, 2, 2});
    auto* ball = CreateSphere({0, 0, 0}, 0.25f, 1);
    Body(ball).useGravity = false;
    EntryLog log;
    log.Watch(trigger);
    Step(3);
    // Toggled with no step in between, so the world must notice the change itself and not merely
    // compare the active state from step to step.
    ball->SetActive(false);
    ball->SetActive(true);  // out and back in one frame still counts
    Step(3);
    trigger->SetActive(false);
    Step();
    trigger->SetActive(true);
    Step();
    EXPECT_EQ(log.entries, (std::vector<std::string>{"trigger<sphere", "trigger<sphere", "trigger<sphere"}));
}

TEST_F(PhysicsTrigger, EntriesComeByTriggerThenByCreationOfTheEnteringColliders) {
    auto* first = CreateTrigger({0, 0, 0}, {2, 2, 2}, "first");
    auto* second = CreateTrigger({0, 0, 0}, {2, 2, 2}, "second");
    std::vector<SceneObject*> balls;
    // Created as c, a, b, so that sorting by name would give another order than sorting by
    // creation.
    for (const char* name : {"c", "a", "b"}) {
        balls.push_back(CreateSphere({10, 0, 0}, 0.25f, 1, name));
        Body(balls.back()).useGravity = false;
    }
    EntryLog log;
    // Subscribed in reverse, so the order of subscription cannot produce the expected result.
    log.Watch(second);
    log.Watch(first);
    // Lets the world take in the balls while they are still outside; the next step then sees three
    // new overlaps at once.
    Step();
    // All enter in one step, placed against their creation order.
    balls[0]->SetPosition({0.5f, 0, 0});
    balls[1]->SetPosition({0, 0, 0});
    balls[2]->SetPosition({-0.5f, 0, 0});
    Step();
    EXPECT_EQ(log.entries,
              (std::vector<std::string>{"first<c", "first<a", "first<b", "second<c", "second<a", "second<b"}));
}

TEST_F(PhysicsTrigger, AColliderDeactivatedByAnObserverEntersNoOtherTrigger) {
    auto* hole = CreateTrigger({0, 0, 0}, {2, 2, 2}, "hole");
    auto* later = CreateTrigger({0, 0, 0}, {2, 2, 2}, "later");
    auto* item = CreateSphere({10, 0, 0}, 0.25f, 1, "item");
    Body(item).useGravity = false;
    // Added ahead of the log's own subscription. The log must still receive "hole<item", while
    // "later", which comes after by creation, must see nothing of the deactivated item.
    hole->GetComponent<Collider>()->OnTriggerEnter().Subscribe(
        [](Collider* other) { other->Object()->SetActive(false); });
    EntryLog log;
    log.Watch(hole);
    log.Watch(later);
    Step();
    item->SetPosition({0, 0, 0});
    Step();
    EXPECT_EQ(log.entries, std::vector<std::string>{"hole<item"});
}

TEST_F(PhysicsTrigger, CountsRealShapesNotBounds) {
    auto* trigger = CreateTrigger({0, 0, 0}, {2, 2, 2});
    // Bounds overlap at the corner, the sphere does not reach the box.
    auto* ball = CreateSphere({1.4f, 1.4f, 1.4f}, 0.5f, 1);
    // The box corner is at 1 on each axis and the sphere's bounds reach down to 0.9, so the bounds
    // overlap. The centre is 0.4 * sqrt(3), about 0.69, from the corner, more than the radius of
    // 0.5.
    Body(ball).useGravity = false;
    EntryLog log;
    log.Watch(trigger);
    Step(3);
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(PhysicsTrigger, CountsPairsWithABodyOnlyAndNeverItsOwnObject) {
    auto* trigger = CreateTrigger({0, 0, 0}, {2, 2, 2});
    CreateBox({0, 0.5f, 0}, {1, 1, 1}, 0, "static");
    trigger->AddComponent<SphereCollider>()->radius = 0.5f;  // its own second collider
    auto* ball = CreateSphere({0, -0.5f, 0}, 0.25f, 1, "body");
    Body(ball).useGravity = false;
    EntryLog log;
    log.Watch(trigger);
    Step(2);
    EXPECT_EQ(log.entries, std::vector<std::string>{"trigger<body"});
}

TEST_F(PhysicsTrigger, AStaticTriggerAmongOverlappingStaticsCountsTheBodiesAndTheTriggersOfBodies) {
    // Static shapes piled on the trigger (a mesh, boxes, another trigger) never count.
    auto* trigger = CreateTrigger({0, 0, 0}, {2, 2, 2});
    CreateTrigger({0.1f, 0, 0}, {2, 2, 2}, "other trigger");
    CreateBox({0, 0, 0}, {1, 1, 1}, 0, "static");
    OpeningGround sheet(2, 4);
    CreateGround(sheet.mesh)->SetName("mesh");
    // A body's own trigger stands apart from the body's shape, yet belongs to the body.
    auto* carrier = CreateSphere({0, 3, 0}, 0.25f, 1, "carrier");
    Body(carrier).useGravity = false;
    auto& sensor = *carrier->AddComponent<BoxCollider>();
    sensor.isTrigger = true;
    // Half of 4.5 below the carrier's centre at 3 is 0.75, under the trigger's top at 1. The
    // carrier's sphere ends at 2.75, so the entry can come from the sensor alone.
    sensor.size = {0.2f, 4.5f, 0.2f};
    auto* ball = CreateSphere({0.5f, 0.5f, 0.5f}, 0.25f, 1, "ball");
    Body(ball).useGravity = false;
    EntryLog log;
    log.Watch(trigger);
    Step(2);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"trigger<carrier", "trigger<ball"}));
}

TEST_F(PhysicsTrigger, ABodyTouchingATriggerInSeveralPlacesEntersOnce) {
    OpeningGround ground(10, 50);  // a mesh of several tiles, each its own object
    auto* mesh = CreateGround(ground.mesh);
    mesh->GetComponent<MeshCollider>()->isTrigger = true;
    auto* box = CreateTrigger({20, 0, 0}, {2, 2, 2}, "box");
    // At radius 3 the sphere cuts the ground in a disc 6 across, over quads 0.2 wide. The entry
    // must still be reported once, under the name of the ground object and not of a tile.
    auto* wide = CreateSphere({0, 0, 0}, 3, 1, "wide");        // over many triangles of several tiles
    auto* cube = CreateBox({20, 0.8f, 0}, {1, 1, 1}, 1, "cube");  // face to face: several contact points
    Body(wide).useGravity = Body(cube).useGravity = false;
    EntryLog log;
    log.Watch(mesh);
    log.Watch(box);
    Step(3);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"ground<wide", "box<cube"}));
}

TEST_F(PhysicsTrigger, AMovingTriggerFindsSleepingBodies) {
    CreateBox({0, -0.5f, 0}, {20, 1, 20}, 0, "floor");
    auto* item = CreateSphere({3, 0.25f, 0}, 0.25f, 1, "item");
    Step();
    // Put to sleep after a first step, so the body is already resting in the world when the
    // trigger arrives.
    Body(item).Sleep();
    auto* hole = CreateTrigger({0, 0, 0}, {1, 1, 1}, "hole");
    auto& mover = *hole->AddComponent<Rigidbody>();
    mover.isKinematic = true;
    EntryLog log;
    log.Watch(hole);
    for (int i = 1; i <= 50; ++i) {
        // The hole's right face is at 0.1 * i + 0.5 and reaches the item's left side, 2.75, at
        // step 23. By step 50 the hole has passed the item.
        hole->SetPosition({0.1f * float(i), 0, 0});
        Step();
    }
    // The static floor counts here because the trigger itself has a body; a pair needs one on
    // either side.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"hole<floor", "hole<item"}));
}

}  // namespace
}  // namespace engine
