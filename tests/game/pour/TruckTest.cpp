/*
 * Lands items in a truck's trigger one by one and checks the bulge, tint, burst, fill report and
 * departure that follow. MakeTruck assembles the truck with its child parts, MakeItems parks items
 * far aside, and Land moves one inside and runs a frame so the trigger notices it. Results are
 * read from the timeline, from the percentages collected in `reported`, and from the parts
 * themselves. The parts are kept far apart, so that landing items touch neither the back's
 * collider nor the burst's reach.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonFieldReader.h"
#include "engine/assets/LoadError.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/collect/CollectableItem.h"
#include "game/flow/GameEventRecords.h"
#include "game/pour/PourFixture.h"
#include "game/pour/Truck.h"

namespace {

using namespace GameAssets::Scripts;
using engine::SceneObject;

// A truck at the origin: a wide trigger around it, the back (a quad whose blend shape
// lifts it by 1) far below, the burst point far behind. It bulges from 2 items and
// holds 6. Items wait far aside and land one per call, each on a spot of its own.
class TruckTest : public testing_support::PourFixture {
protected:
    TruckTest() {
        Begin();
        backMesh->vertices = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
        backMesh->indices = {0, 1, 2, 0, 2, 3};
        // Every vertex rises by exactly 1 at full weight, so the height of one collider vertex
        // equals weight / 100.
        backMesh->blendShapes = {{"Bulge", std::vector<glm::vec3>(4, glm::vec3(0, 1, 0))}};
        reports = bus()->AsObservable<TruckPouringFinishedEvent>().Subscribe(
            [this](const std::shared_ptr<const TruckPouringFinishedEvent>& e) { reported.push_back(e->FilledPercent); });
    }
    // The callback writes to `reported` through `this`, so it is cut off here, while that member
    // still exists; the base class is torn down only after this class's members.
    ~TruckTest() override { reports.Dispose(); }

    SceneObject* Child(SceneObject* parent, const char* name, glm::vec3 at) {
        auto* child = SceneObject::Create(name);
        child->SetParent(parent);
        child->SetLocalPosition(at);
        return child;
    }
    void MakeTruck() {
        root = SceneObject::Create("Truck");
        auto* trigger = Child(root, "Trigger", {0, 0, 0})->AddComponent<engine::BoxCollider>();
        trigger->isTrigger = true;
        // Reaches from -5 to 5 in x, wide enough for a whole row of landed items.
        trigger->size = {10, 2, 2};
        auto* back = Child(root, "Back", {0, -20, 0});
        auto* skin = back->AddComponent<engine::SkinnedMeshRenderer>();
        skin->mesh = backMesh;
        skin->material = material;
        back->AddComponent<engine::MeshCollider>();
        // The component is built apart and attached once its fields are set, so it joins the scene
        // fully configured. The closing frame then lets it start before a test lands anything.
        auto truck = std::make_unique<Truck>();
        truck->itemTrigger = trigger;
        truck->maxItemCountBeforeBlend = 2;
        truck->truckExplosionCapacity = 6;
        truck->solidTruckBack = Child(root, "Solid", {0, 0, 0});
        truck->fracturedTruckBack = Child(root, "Fractured", {0, 0, 0});
        truck->fracturedTruckBack->SetActive(false);
        truck->explosionPoint = Child(root, "ExplosionPoint", {0, 0, -30});
        truck->explosionForce = 10;
        truck->explosionRadius = 3;
        // A bit mask of layers, not a layer number, hence the shift.
        truck->explosionLayer = 1 << engine::Layers::Attractable;
        truck->truckBackMaterial = material;
        root->Attach(std::move(truck));
        Run(dt);
    }
    SceneObject* Body(const std::string& name, glm::vec3 at, int layer, float mass = 1) {
        auto* object = SceneObject::Create(name);
        object->SetPosition(at);
        object->SetLayer(layer);
        object->AddComponent<engine::SphereCollider>()->radius = 0.2f;
        auto* body = object->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        body->mass = mass;
        return object;
    }
    void MakeItems(int count) {
        for (int i = 0; i < count; ++i) {
            auto* item = Body("Item", {100.f + 2.f * static_cast<float>(i), 0, 0}, engine::Layers::Attractable);
            item->SetTag("CollectableItem");
            // The worth is the index plus one, and the "Poured" records show it, so they tell
            // which item landed: the item at index 1 gives "Poured 2" even when it lands first.
            item->AddComponent<CollectableItem>()->moneyWorth = i + 1;
            items.push_back(item);
        }
    }
    // Item 0 goes to x = -4, item 7 to x = -0.5. The spots are 0.5 apart and the spheres 0.4 wide,
    // so neighbours do not push each other. The single frame makes successive landings 0.125 s
    // apart in the timeline.
    void Land(int index) {
        items[static_cast<std::size_t>(index)]->SetPosition({-4.f + 0.5f * static_cast<float>(index), 0, 0});
        Run(dt);
    }
    void LandAll() {
        for (int i = 0; i < static_cast<int>(items.size()); ++i) Land(i);
    }
    float Danger() const { return DangerOf(root); }
    static float DangerOf(SceneObject* truck) { return truck->GetComponent<Truck>()->truckBackMaterial->GetFloat("_Danger_Progress"); }
    SceneObject* Part(const char* name) const { return root->FindChild(name); }
    float Bulge() const { return Part("Back")->GetComponent<engine::SkinnedMeshRenderer>()->GetBlendShapeWeight(0); }
    float ColliderLift() const { return Part("Back")->GetComponent<engine::MeshCollider>()->SharedMesh()->vertices[0].y; }
    /// Records of the timeline that begin with `what`.
    int Count(const std::string& what) const {
        return static_cast<int>(std::count_if(timeline.begin(), timeline.end(), [&](const std::string& line) {
            // A record reads "time text", so the comparison starts behind the first space. In a
            // line without a space, find gives npos, and adding 1 wraps to 0, so the whole line is
            // compared.
            return line.compare(line.find(' ') + 1, what.size(), what) == 0;
        }));
    }

    std::shared_ptr<engine::Mesh> backMesh = std::make_shared<engine::Mesh>();
    std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>();
    SceneObject* root = nullptr;
    std::vector<SceneObject*> items;
    std::vector<float> reported;
    rx::Subscription reports;
};

// Each count lands in a new truck, made while the previous one still stands.
TEST_F(TruckTest, TheBackBulgesFromTheBlendCountAndBurstsOnTheItemAfterCapacity) {
    struct Case {
        int count;
        float bulge, danger;
        bool burst;
        float percent;
    };
    // Bulge follows (count - 2) / (6 - 2) * 100, held between 0 and 100, and danger is a hundredth
    // of it: 3 items give 25 and 0.25. The reported percentage is count / 6 * 100 without an upper
    // limit, so 7 items give 116.667. The eighth item leaves the burst as it is.
    const std::vector<Case> cases = {
        {0, 0, 0, false, 0},           {1, 0, 0, false, 16.667f},      {2, 0, 0, false, 33.333f},
        {3, 25, 0.25f, false, 50},     {4, 50, 0.5f, false, 66.667f},  {5, 75, 0.75f, false, 83.333f},
        {6, 100, 1, false, 100},       {7, 100, 1, true, 116.667f},    {8, 100, 1, true, 133.333f},
    };
    // A value that is neither 0 nor expected from the new truck, so a write to the shared material
    // would be noticed.
    material->SetFloat("_Danger_Progress", 0.5f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        SceneObject* previous = root;
        // Read before MakeTruck, which makes `root` point to the new truck.
        const float previousDanger = previous ? Danger() : 0.f;
        MakeTruck();
        EXPECT_EQ(Danger(), 0.f) << "every new truck starts untinted";
        EXPECT_NE(root->GetComponent<Truck>()->truckBackMaterial.Get(), material.get()) << "each truck has a material of its own";
        EXPECT_EQ(Part("Back")->GetComponent<engine::SkinnedMeshRenderer>()->material.Get(), root->GetComponent<Truck>()->truckBackMaterial.Get())
            << "and its back draws with it";
        EXPECT_EQ(material->GetFloat("_Danger_Progress"), 0.5f) << "the authored material stays as authored";
        if (previous) {
            EXPECT_EQ(DangerOf(previous), previousDanger) << "the truck before keeps its tint";
        }
        SceneObject::Destroy(previous);
        for (auto* item : items) SceneObject::Destroy(item);
        items.clear();
        // A fresh set for every case, because the earlier items have already been moved into the
        // trigger.
        MakeItems(c.count);
        Run(dt);  // the previous truck's trigger is gone
        Restart();
        reported.clear();
        LandAll();
        Run(0.25);
        EXPECT_EQ(Bulge(), c.bulge);
        EXPECT_EQ(Danger(), c.danger);
        EXPECT_FLOAT_EQ(ColliderLift(), c.bulge / 100) << "the collider takes the baked shape";
        EXPECT_EQ(Part("Solid")->ActiveSelf(), !c.burst);
        EXPECT_EQ(Part("Fractured")->ActiveSelf(), c.burst);
        EXPECT_EQ(Count("TruckUsed burst"), c.burst ? 1 : 0);
        EXPECT_EQ(Count("Poured"), c.count);
        // The report comes one second after this request. With the previous truck destroyed,
        // exactly one truck is left to answer, which the size check below relies on.
        Raise(std::make_shared<NewTruckRequestedEvent>());
        Run(1);
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_NEAR(reported[0], c.percent, 1e-3f);
    }
}

TEST_F(TruckTest, AnItemIsCountedOnceWhateverTimesItEnters) {
    MakeTruck();
    MakeItems(2);
    Restart();
    Land(1);
    // Takes the item out for one frame so that its return is a real second entry. It lands again
    // at 0.375 without a record; the next one is item 0 at 0.500.
    items[1]->SetPosition({100, 0, 0});
    Run(dt);
    Land(1);
    Land(0);
    EXPECT_EQ(timeline, (std::vector<std::string>{"0.125 Poured 2", "0.500 Poured 1"}));
}

TEST_F(TruckTest, TheBurstPushesTheBodiesOnItsLayersWithinReachAway) {
    MakeTruck();
    MakeItems(7);
    const glm::vec3 point = Part("ExplosionPoint")->Position();
    // Lies 2 away, inside the radius of 3, and still gets the full push of 10 / 2 = 5 along +x:
    // the force does not fade with distance.
    auto* pushed = Body("Pushed", point + glm::vec3(2, 0, 0), engine::Layers::Attractable, 2);
    // Within reach at distance 2, but on a layer outside the mask; the body after it is on the
    // right layer at distance 5, out of reach.
    auto* otherLayer = Body("OtherLayer", point + glm::vec3(0, 2, 0), engine::Layers::Default);
    auto* outOfReach = Body("OutOfReach", point + glm::vec3(0, 0, 5), engine::Layers::Attractable);
    // Within reach and on the right layer, but with a collider alone, so the burst meets a hit
    // that has no body to push.
    auto* withoutBody = SceneObject::Create("WithoutBody");
    withoutBody->SetPosition(point + glm::vec3(-1, 0, 0));
    withoutBody->SetLayer(engine::Layers::Attractable);
    withoutBody->AddComponent<engine::SphereCollider>();
    Run(dt);
    Restart();
    LandAll();
    EXPECT_EQ(std::vector<std::string>(timeline.end() - 3, timeline.end()),
              (std::vector<std::string>{"0.750 Poured 6", "0.875 TruckUsed burst", "0.875 Poured 7"}))
        << "the seventh item bursts the truck before it is announced";
    auto velocity = [](SceneObject* o) { return o->GetComponent<engine::Rigidbody>()->Velocity(); };
    EXPECT_NEAR(glm::distance(velocity(pushed), glm::vec3(5, 0, 0)), 0.f, 1e-4f) << "force 10 on 2 kg";
    EXPECT_EQ(velocity(otherLayer), glm::vec3(0.f));
    EXPECT_EQ(velocity(outOfReach), glm::vec3(0.f));
}

TEST_F(TruckTest, OnlyTheFirstRequestMakesAReportOneSecondLaterWithTheItemsOfThatSecond) {
    MakeTruck();
    MakeItems(2);
    // Landed before Restart, so it leaves no record below but still counts towards the report.
    Land(0);
    Restart();
    Raise(std::make_shared<NewTruckRequestedEvent>());
    Run(0.5);
    Raise(std::make_shared<NewTruckRequestedEvent>());
    Land(1);
    // Runs to 3.625, far beyond 1.500, when a report for the second request would have come. The
    // single report covers both items, 2 of 6, as the second landed at 0.625, before the second
    // was up.
    Run(3);
    EXPECT_EQ(timeline, (std::vector<std::string>{"0.000 NewTruck", "0.500 NewTruck", "0.625 Poured 2",
                                                  "1.000 TruckFinished 33"}));
    EXPECT_FLOAT_EQ(reported.at(0), 2.f / 6.f * 100.f);
}

TEST_F(TruckTest, ATruckLeaves2SecondsAfterTheSecondCameraArrival) {
    MakeTruck();
    engine::Ref<SceneObject> truck(root);
    Raise(std::make_shared<CameraPositionUpdatedEvent>());
    Run(1);
    Raise(std::make_shared<CameraPositionUpdatedEvent>());
    // Stops one frame short of 2 s after the second arrival, and the last frame completes them.
    // Counted from the first arrival, the truck would already have left at 2.000.
    Run(2 - dt);
    EXPECT_TRUE(truck) << "its own arrival does not count";
    Run(dt);
    EXPECT_FALSE(truck);
}

TEST(TruckFields, TheCountsAreCheckedWhenAuthored) {
    struct Case {
        const char* fields;
        const char* named;
    };
    // A null `named` means the fields must be accepted. Equal counts are refused because no items
    // would remain to spread the bulge over, while 5 below 6 is the closest pair allowed. The
    // first row breaks both bounds and expects the capacity to be named.
    const std::vector<Case> cases = {
        {R"({"truckExplosionCapacity": 0, "maxItemCountBeforeBlend": -1})", "/components/0: truckExplosionCapacity: must be above 0"},
        {R"({"truckExplosionCapacity": 6, "maxItemCountBeforeBlend": 6})", "/components/0: maxItemCountBeforeBlend: must be below"},
        {R"({"truckExplosionCapacity": 6, "maxItemCountBeforeBlend": 5})", nullptr},
    };
    const engine::FieldContext context{"truck.json", nullptr, nullptr};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        Truck truck;
        const auto fields = nlohmann::json::parse(c.fields);
        engine::JsonFieldReader reader(fields, "/components/0", context);
        try {
            reader.Read(truck);
            // Reached only when reading did not throw, so it fails for a row that expected an
            // error.
            EXPECT_EQ(c.named, nullptr);
        } catch (const engine::LoadError& error) {
            // Has to stop the test on null, since the search below would otherwise be given a null
            // string.
            ASSERT_NE(c.named, nullptr) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
        }
    }
}

}  // namespace
