/*
 * Drives the pour-phase manager through a scene built in code and checks what happens, and when,
 * against a timeline of timed text records. The fixture's builder wires the cameras, phase objects
 * and manager; the tests then start the pour, raise events and let frames of 0.125 s pass. Trucks
 * are found by scanning the scene after a frame, so a record carries the time and place of a
 * truck's first appearance. Restart empties the timeline and sets its clock back to 0, which keeps
 * a test's preparation out of the expected records.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonFieldReader.h"
#include "engine/assets/Template.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/ui/UiButton.h"
#include "game/flow/GameEventRecords.h"
#include "game/pour/PourFixture.h"
#include "game/pour/PourPhaseManager.h"
#include "game/pour/SceneCameraManager.h"

namespace {

using namespace GameAssets::Scripts;
using engine::SceneObject;

// The template holds nothing but a name, and that name matters: NoteNewTrucks recognises a spawned
// truck by "Truck".
std::shared_ptr<engine::Template> PlainTruck() {
    auto made = std::make_shared<engine::Template>();
    made->ReadJson(nlohmann::json::parse(R"({"type": "Template", "object": {"name": "Truck"}})"),
                   engine::FieldContext{"truck.json", nullptr, nullptr});
    return made;
}

// Level 1 holds the two cameras, the pour-phase objects and the manager; the camera
// target stands at (0, 0, 10) facing +x, so the line of trucks grows toward −x.
class PourPhaseManagerTest : public testing_support::PourFixture {
protected:
    PourPhaseManagerTest() : PourFixture(1) {
        builders[1] = [this](engine::Scene& scene) {
            holeCamera = SceneObject::Create("HoleCamera", &scene)->AddComponent<engine::VirtualCamera>();
            truckCamera = SceneObject::Create("TruckCamera", &scene)->AddComponent<engine::VirtualCamera>();
            auto* cameras = SceneObject::Create("Cameras", &scene)->AddComponent<SceneCameraManager>();
            cameras->holeCamera = holeCamera;
            cameras->truckCamera = truckCamera;
            pourPhase = SceneObject::Create("PourPhase", &scene);
            // Both phase objects start inactive, so finding one active later shows that the phase
            // change switched it on.
            pourPhase->SetActive(false);
            endOfPour = SceneObject::Create("EndOfPour", &scene);
            endOfPour->SetActive(false);
            nextLevel = SceneObject::Create("NextLevel", &scene)->AddComponent<engine::UiButton>();
            target = SceneObject::Create("CameraTarget", &scene);
            target->SetPosition({0, 0, 10});
            target->SetRotation(glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0)));
            auto* manager = SceneObject::Create("PourManager", &scene)->AddComponent<PourPhaseManager>();
            manager->pourPhaseObject = pourPhase;
            for (const char* name : {"Hole", "Joystick"}) manager->objectsToDisable.items.emplace_back(SceneObject::Create(name, &scene));
            manager->endOfPourPhase = endOfPour;
            manager->nextLevelButton = nextLevel;
            manager->truckTakeOffDelay = 2;
            manager->truckTakeOffDelayAfterExplosion = 4;
            manager->cameraTarget = target;
            manager->truckTemplate = PlainTruck();
            // With the target facing +x, a gap of 5 puts the truck after the one at (0, 0, 10) at
            // (-5, 0, 10), and the next at (-10, 0, 10).
            manager->truckSpawnGapDistance = 5;
            collectPhaseObjects = manager->objectsToDisable.items;
        };
        // Runs in this constructor's body, after the builder is registered and after the pointer
        // members below have received their nullptr defaults. Called from the base constructor it
        // would precede both, and the defaults would wipe out whatever the builder had stored.
        Begin();
    }

    // Every truck is noted once, where it stands, when it is first seen.
    void AfterFrame() override { NoteNewTrucks(); }
    // The trucks list is not emptied by Restart, so a truck left standing from an earlier case is
    // not noted a second time.
    void NoteNewTrucks() {
        for (auto& object : world.Scenes().ActiveScene()->Objects()) {
            if (object->Name() != "Truck" || object->IsDestroyed()) continue;
            if (std::find(trucks.begin(), trucks.end(), engine::Ref<SceneObject>(object.get())) != trucks.end()) continue;
            trucks.emplace_back(object.get());
            const glm::vec3 p = object->Position();
            char text[64];
            std::snprintf(text, sizeof text, "Truck %g %g %g", p.x, p.y, p.z);
            Note(text);
        }
    }
    // Scans at once instead of waiting for AfterFrame, so the first truck is recorded at 0.000,
    // before a frame has run.
    void StartPour() {
        phases()->StartPourPhase();
        NoteNewTrucks();
    }

    engine::VirtualCamera* holeCamera = nullptr;
    engine::VirtualCamera* truckCamera = nullptr;
    SceneObject* pourPhase = nullptr;
    SceneObject* endOfPour = nullptr;
    engine::UiButton* nextLevel = nullptr;
    SceneObject* target = nullptr;
    std::vector<engine::Ref<SceneObject>> collectPhaseObjects;
    std::vector<engine::Ref<SceneObject>> trucks;
};

TEST_F(PourPhaseManagerTest, ThePourPhasePlacesTheFirstTruckAndAnnouncesTheCameraOneFrameLater) {
    // The builder does not set followTarget, so this shows the link was already made while the
    // scene came up.
    EXPECT_EQ(truckCamera->followTarget.Get(), target);
    StartPour();
    EXPECT_TRUE(pourPhase->ActiveSelf());
    for (auto& object : collectPhaseObjects) EXPECT_TRUE(object->IsDestroyRequested()) << "destroyed, not merely deactivated";
    Run(2 * dt);
    EXPECT_EQ(timeline, (std::vector<std::string>{"0.000 phase Pour", "0.000 Truck 0 0 10", "0.125 CameraUpdated"}));
    ASSERT_EQ(trucks.size(), 1u);
    EXPECT_EQ(trucks[0]->Rotation(), target->Rotation());
}

TEST_F(PourPhaseManagerTest, CamerasFollowCollectAndPourAndKeepStillInBetween) {
    struct Step {
        const char* what;
        std::function<void()> act;
        bool holeLive, truckLive;
    };
    // The rows run in order on one scene, each starting from the cameras the row before left
    // behind. "CollectEnded" makes no call; it just lets 2 s pass and expects no camera to change.
    const std::vector<Step> steps = {
        {"PourEnded at start: as authored", [] {}, true, true},
        {"Collect", [this] { phases()->StartCollectPhase(); }, true, false},
        {"CollectEnded", [this] { Run(2); }, true, false},
        {"Pour", [this] { phases()->StartPourPhase(); }, false, true},
        {"PourEnded", [this] { phases()->EndPourPhase(); }, false, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(holeCamera->Object()->ActiveSelf(), step.holeLive);
        EXPECT_EQ(truckCamera->Object()->ActiveSelf(), step.truckLive);
    }
    EXPECT_EQ(phases()->CurrentPhase(), Phase::PourEnded);
}

// Notices come at 0 and 0.5 (or 1.5); the throttle lets a notice pass once 1 s has
// gone by without a newer one; the wait is 2 s, 4 s after a burst; the camera target
// then takes 0.5 s to reach the new truck.
TEST_F(PourPhaseManagerTest, EachTruckUsedNoticeThatPassesTheThrottleBringsOneTruckAGapFurther) {
    struct Case {
        const char* what;
        bool firstExploded;
        double secondAt;
        bool secondExploded;
        std::vector<std::string> expected;
    };
    // The wait belongs to the notice that passed: 0.5 + 1 + 2 = 3.5 in the first case, 0.5 + 1 + 4
    // = 5.5 in the second. In the third both pass, at 1 and at 2.5, giving trucks at 1 + 2 = 3 and
    // 2.5 + 4 = 6.5.
    const std::vector<Case> cases = {
        {"burst then release within 1 s: the release's wait", true, 0.5, false,
         {"0.000 TruckUsed burst", "0.500 TruckUsed", "3.500 Truck -5 0 10", "4.000 CameraUpdated"}},
        {"release then burst within 1 s: the burst's wait", false, 0.5, true,
         {"0.000 TruckUsed", "0.500 TruckUsed burst", "5.500 Truck -5 0 10", "6.000 CameraUpdated"}},
        {"a burst 1.5 s after a release: a second truck", false, 1.5, true,
         {"0.000 TruckUsed", "1.500 TruckUsed burst", "3.000 Truck -5 0 10", "3.500 CameraUpdated",
          "6.500 Truck -10 0 10", "7.000 CameraUpdated"}},
    };
    StartPour();
    Run(dt);
    const glm::vec3 start = target->LocalPosition();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The target ends a case at the newest truck. Putting it back makes the first new truck of
        // the following case stand at -5 again instead of one gap further.
        target->SetLocalPosition(start);
        Restart();
        Raise(std::make_shared<TruckUsedEvent>(c.firstExploded));
        Run(c.secondAt);
        Raise(std::make_shared<TruckUsedEvent>(c.secondExploded));
        // Brings each case to 10 s in all, well past the latest expected record at 7.000, so a
        // surplus truck would show up.
        Run(10 - c.secondAt);
        EXPECT_EQ(timeline, c.expected);
    }
}

TEST_F(PourPhaseManagerTest, OneSecondAfterTheLastThrowTheLevelIsWonAndTheButtonLoadsTheNextLevel) {
    // The game has to be running first, because the expected win is the change from InGame to
    // Success.
    game()->StartGame();
    StartPour();
    Run(dt);
    Restart();
    Raise(std::make_shared<AllItemsThrowedEvent>());
    Run(0.5);
    EXPECT_FALSE(nextLevel->Click()) << "nothing listens before the button is armed";
    Run(0.5);
    EXPECT_TRUE(endOfPour->ActiveSelf());
    EXPECT_TRUE(nextLevel->Click());
    EXPECT_EQ(timeline, (std::vector<std::string>{"0.000 AllThrown", "1.000 Before", "1.000 After InGame>Success",
                                                  "1.000 phase PourEnded", "1.000 Before",
                                                  "1.000 After Success>LoadingLevel"}));
}

}  // namespace
