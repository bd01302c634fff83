/*
 * Pins down when a component's callbacks run and when objects really disappear, by stepping a test
 * world and comparing a log of calls. Recorders write to one shared log, so the order between
 * objects shows too. Awake comes on attaching, Start waits for a frame in which object and
 * component are both active, and destruction waits for the end of a frame. The last two tests
 * follow subscriptions and children tied to an object.
 */
#include <gtest/gtest.h>

#include "engine/scene/ComponentRegistry.h"
#include "rx/Rx.h"
#include "support/WorldFixture.h"

namespace {

using testing_support::WorldFixture;

// Records its lifecycle calls into a shared log.
struct Recorder : engine::Component {
    HOLE_COMPONENT(Recorder)
    std::vector<std::string>* log = nullptr;
    std::string name;
    void Awake() override { log->push_back(name + ".Awake"); }
    void Start() override { log->push_back(name + ".Start"); }
    void Update() override { log->push_back(name + ".Update"); }
    void OnDestroy() override { log->push_back(name + ".OnDestroy"); }
};

// The log and name are set before Attach, since Awake runs inside it and already writes through
// `log`. The object takes ownership; the returned pointer is only borrowed.
Recorder* AddRecorder(engine::SceneObject* object, const std::string& name, std::vector<std::string>& log) {
    auto recorder = std::make_unique<Recorder>();
    recorder->log = &log;
    recorder->name = name;
    return static_cast<Recorder*>(object->Attach(std::move(recorder)));
}

// Outlives the fixture's world, whose teardown still destroys the recorders.
std::vector<std::string> log;

class LifecycleTest : public WorldFixture {
protected:
    // The log is shared by all tests here, so entries left by an earlier test's teardown have to
    // go first.
    LifecycleTest() { log.clear(); }
};

TEST_F(LifecycleTest, StartRunsOnTheFirstActiveFrameAndDestructionAtTheEndOfTheFrame) {
    auto* a = Make("a");
    auto* b = Make("b");
    b->SetActive(false);
    AddRecorder(a, "a", log);
    AddRecorder(b, "b", log);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "b.Awake"}));
    StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "b.Awake", "a.Start", "a.Update"}));
    log.clear();
    b->SetActive(true);
    engine::Ref<engine::SceneObject> ref(a);
    // Destroy only marks the object: Ref and IsDestroyed change at the end of the next stepped
    // frame, where OnDestroy comes after b's update.
    engine::SceneObject::Destroy(a);
    EXPECT_TRUE(ref) << "a destroyed object counts as gone from the end of the frame";
    EXPECT_FALSE(a->IsDestroyed());
    EXPECT_TRUE(a->IsDestroyRequested());
    StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"b.Start", "b.Update", "a.OnDestroy"})) << "no update after Destroy";
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ADisabledComponentWaitsToStartAndSkipsUpdatesUntilEnabled) {
    auto* a = Make("a");
    auto* recorder = AddRecorder(a, "a", log);
    recorder->SetEnabled(false);
    StepFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake"}));
    // Being enabled for one frame gives exactly one Start and one Update; the frames before and
    // after add nothing.
    recorder->SetEnabled(true);
    StepFrames(1);
    recorder->SetEnabled(false);
    StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.Start", "a.Update"}));
}

TEST_F(LifecycleTest, BoundSubscriptionsEndWithTheirObjectAndNothingPendingFires) {
    auto* object = Make("owner");
    auto keepAlive = object->shared_from_this();  // to bind to it once destroyed
    int ticks = 0, delayed = 0;
    rx::EveryUpdate().Subscribe([&](rx::Unit) { ++ticks; }).AddTo(object);
    rx::Timer(0.5).Subscribe([&](long) { ++delayed; }).AddTo(object);
    // These two frames and the one in which the object is destroyed make the 3 ticks; the 0.5
    // second timer is dropped while still pending.
    StepFrames(2);
    engine::SceneObject::Destroy(object);
    StepFrames(60);
    EXPECT_EQ(ticks, 3) << "the frame of the destruction still updates";
    EXPECT_EQ(delayed, 0);
    bool ended = false;
    rx::Subscription::FromAction([&] { ended = true; }).AddTo(*keepAlive);
    EXPECT_TRUE(ended) << "binding to a destroyed object ends the subscription at once";
}

TEST_F(LifecycleTest, ChildrenKeepOrderAndWorldPoseAcrossReparenting) {
    auto* parent = Make("parent");
    parent->SetPosition({10, 0, 0});
    auto* a = Make("a");
    auto* b = Make("b");
    a->SetPosition({1, 2, 3});
    // SetParent keeps the world position and works out the local one: 1 - 10 = -9 in x.
    a->SetParent(parent);
    b->SetParent(parent);
    ASSERT_EQ(parent->Children().size(), 2u);
    EXPECT_EQ(parent->Children()[0], a);
    EXPECT_EQ(a->LocalPosition(), glm::vec3(-9, 2, 3));
    EXPECT_EQ(a->Position(), glm::vec3(1, 2, 3));
    parent->SetActive(false);
    EXPECT_FALSE(a->ActiveInHierarchy());
    engine::Ref<engine::SceneObject> child(a);
    engine::SceneObject::Destroy(parent);
    StepFrames(1);
    EXPECT_FALSE(child) << "children go with their parent";
}

}  // namespace
