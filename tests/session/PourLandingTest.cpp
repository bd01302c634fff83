#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "session/LevelSession.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "framework/EventBus.h"
#include "framework/ServiceLocator.h"
#include "game/collect/CollectableItem.h"
#include "game/collect/ThrowableItems.h"
#include "game/flow/GameEventRecords.h"
#include "game/flow/GamePhaseManager.h"
#include "game/pour/Truck.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/TextLabel.h"
#include "support/SubscriptionScope.h"

namespace {

using namespace GameAssets::Scripts;
using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

// The pour of level 1 with `count` items of one kind parked, thrown in one hold at the
// first truck: how many the truck counted, and how many lie in its back when it reports
// its fill.
struct PourResult {
    int poured = 0;
    int resting = 0;
    /// The truck's load text and what it says is still in the air: a frame after the
    /// finger lifts, and when the truck reports.
    std::string loadAtRelease, airAtRelease, loadAtReport, airAtReport;
};

std::string LabelText(engine::World& world, const std::string& name) {
    for (auto& object : world.Scenes().ActiveScene()->Objects())
        if (object->Name() == name)
            if (auto* label = object->GetComponent<engine::TextLabel>()) return label->text;
    return "(missing)";
}

PourResult PourInOneHold(const std::string& kind, int count) {
    testing_support::LevelSession run(1);
    auto& world = run.session.World();
    auto tree = engine::AssetDatabase::Current().Load<engine::Template>("templates/" + kind + ".json");
    std::vector<engine::Ref<engine::SceneObject>> items;
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* item = tree->Instantiate(glm::vec3(0.f, 0.5f, 0.f), glm::quat(1, 0, 0, 0));
        item->GetComponent<CollectableItem>()->SetCollected(true);
        item->SetParent(ThrowableItems::Instance()->Object());
        item->SetActive(false);
        items.emplace_back(item);
    }
    auto bus = ServiceLocator::GetService<EventBus>();
    PourResult result;
    bool arrived = false, reported = false;
    testing_support::SubscriptionScope scope;
    bus->AsObservable<ItemPouredEvent>().Subscribe([&](auto) { ++result.poured; }).AddTo(scope);
    bus->AsObservable<CameraPositionUpdatedEvent>().Subscribe([&](auto) { arrived = true; }).AddTo(scope);
    bus->AsObservable<TruckPouringFinishedEvent>()
        .Subscribe([&](auto) {
            reported = true;
            result.loadAtReport = LabelText(world, "TruckFillText");
            result.airAtReport = LabelText(world, "TruckAirText");
        })
        .AddTo(scope);
    ServiceLocator::GetService<GamePhaseManager>()->StartPourPhase();
    for (int i = 0; i < 600 && !arrived; ++i) run.Run(1);
    run.Run(70);  // the thrower is ready 1 s after it starts

    session::ScriptCommand down;
    down.kind = session::ScriptCommand::Kind::FingerDown;
    run.session.Push(down);
    // One throw at once, then one every interval.
    run.Run(static_cast<int>((count - 0.5f) * 0.25f * 60.f) + 1);
    session::ScriptCommand up;
    up.kind = session::ScriptCommand::Kind::FingerUp;
    run.session.Push(up);
    run.Run(1);
    result.loadAtRelease = LabelText(world, "TruckFillText");
    result.airAtRelease = LabelText(world, "TruckAirText");
    for (int i = 0; i < 600 && !reported; ++i) run.Run(1);
    EXPECT_TRUE(reported);

    // In the back: within its walls (bulged, they stand up to 0.6 beyond the trigger), from the
    // floor to a heap's height over it.
    engine::SceneObject* trigger = nullptr;
    for (auto& object : world.Scenes().ActiveScene()->Objects())
        if (auto* truck = object->GetComponent<Truck>(); truck && !object->IsDestroyed()) trigger = truck->itemTrigger->Object();
    if (!trigger) return result;
    const glm::vec3 half = trigger->GetComponent<engine::BoxCollider>()->size * trigger->LocalScale() * trigger->Parent()->LocalScale() * 0.5f;
    for (auto& item : items) {
        if (!item) continue;
        const glm::vec3 local = glm::inverse(trigger->Rotation()) * (item->Position() - trigger->Position());
        if (std::abs(local.x) < half.x + 0.6f && std::abs(local.z) < half.z + 0.6f && local.y > -half.y - 0.2f && local.y < half.y + 1.5f)
            ++result.resting;
    }
    return result;
}

// Thrown in one hold at an empty truck, every kind of item lands in the back and stays
// there: one alone, six (half the truck's capacity), and a whole truckload, of which one
// at most may roll off the heap.
TEST(PourLanding, EveryItemKindThrownAtAnEmptyTruckLandsAndStaysInIt) {
    for (const char* kind : {"Cherry", "Apple", "Orange", "Plum", "Melon", "Pumpkin", "Crate"}) {
        for (int count : {1, 6, 12}) {
            SCOPED_TRACE(std::string(kind) + " x" + std::to_string(count));
            const PourResult result = PourInOneHold(kind, count);
            EXPECT_EQ(result.poured, count);
            EXPECT_GE(result.resting, count == 12 ? count - 1 : count);
        }
    }
}

// While the items fly, the truck shows its load against its capacity and how many are
// still on their way; when it reports, all of them are in.
TEST(PourLanding, TheTruckShowsItsLoadAndWhatIsStillInTheAir) {
    const PourResult result = PourInOneHold("Apple", 6);
    const int inAir = 6 - std::stoi(result.loadAtRelease.substr(0, result.loadAtRelease.find(' ')));
    ASSERT_GT(inAir, 0) << "the last throws are still flying when the finger lifts: " << result.loadAtRelease;
    EXPECT_EQ(result.loadAtRelease, std::to_string(6 - inAir) + " / 12");
    EXPECT_EQ(result.airAtRelease, "+" + std::to_string(inAir) + " IN THE AIR");
    EXPECT_EQ(result.loadAtReport, "6 / 12");
    EXPECT_EQ(result.airAtReport, "");
}

}  // namespace
