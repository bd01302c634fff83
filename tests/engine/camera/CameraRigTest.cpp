/*
 * Checks how a camera rig picks one virtual camera, takes its output pose from it and blends when
 * the pick changes. The fixture registers a single rig with the world as a system and makes one
 * target that the cameras of AddCamera follow. Tests move targets or switch objects on and off,
 * then step frames, since the rig's answers are read only after a step. The last two tests read
 * their cameras from JSON templates instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonFieldReader.h"
#include "engine/assets/Template.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/VirtualCamera.h"
#include "support/WorldFixture.h"

namespace {

using engine::CameraRig;
using engine::VirtualCamera;

// An eighth is exact in binary, so adding steps brings no rounding. Four steps make the fixture's
// blend time of 0.5.
constexpr float dt = 0.125f;

// Compares by straight-line distance, not per component. A NaN fails as well, since no comparison
// with it is true. The actual vector is printed because a failure is reported at the line in here,
// not at the caller's.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_LT(glm::length(actual - expected), tolerance) << actual.x << ", " << actual.y << ", " << actual.z;
}

class CameraRigTest : public testing_support::WorldFixture {
protected:
    CameraRigTest() { world.AddSystem(&rig); }
    // The world holds the rig's address and, belonging to the base class, outlives it, so the rig
    // must be taken out before it is destroyed.
    ~CameraRigTest() override { world.RemoveSystem(&rig); }

    // Leaves lookAtTarget unset, in which case the camera looks at the target it follows.
    VirtualCamera* AddCamera(const std::string& name, int priority, glm::vec3 offset = {0, 10, -8}) {
        auto* camera = Make(name)->AddComponent<VirtualCamera>();
        camera->priority = priority;
        camera->followTarget = target;
        camera->followOffset = offset;
        return camera;
    }

    CameraRig rig{0.5f};
    engine::SceneObject* target = Make("hole");
};

TEST_F(CameraRigTest, TheLiveCameraWithTheHighestPriorityIsUsedTiesGoingToTheLatestActivated) {
    auto* low = AddCamera("low", 5);
    auto* high = AddCamera("high", 20);
    auto* other = AddCamera("other", 20);
    // Each row starts from the state the rows before it left, so their order matters. Switching
    // high off and on makes it the latest activated, so it then beats other at their shared
    // priority of 20. The camera at 5 gets its turn only when both are off.
    struct Step {
        engine::SceneObject* toggle;
        bool active;
        VirtualCamera* expected;
    } steps[] = {
        {nullptr, true, other},  // equal priorities: made last, activated last
        {high->Object(), false, other},
        {high->Object(), true, high},
        {other->Object(), false, high},
        {high->Object(), false, low},
        {low->Object(), false, nullptr},
    };
    for (const auto& step : steps) {
        if (step.toggle) step.toggle->SetActive(step.active);
        StepFrames(1, dt);
        EXPECT_EQ(rig.LiveCamera(), step.expected);
    }
}

TEST_F(CameraRigTest, TheCameraFollowsItsTargetAtTheOffsetLookingAtIt) {
    AddCamera("main", 10, {0, 10, -8});
    target->SetPosition({1, 0, 2});
    StepFrames(1, dt);
    ExpectNear(rig.Output().position, {1, 10, -6});
    // Rotating +z gives the viewing direction, which must run from the camera at (1, 10, -6) to
    // the target at (1, 0, 2).
    ExpectNear(rig.Output().rotation * glm::vec3(0, 0, 1), glm::normalize(glm::vec3(0, -10, 8)));
    EXPECT_EQ(rig.Output().fieldOfView, 60.f);
    // The offset (0, 10, -8) has the length sqrt(100 + 64).
    EXPECT_NEAR(rig.Output().frameDistance, std::sqrt(164.f), 1e-4f) << "the distance to what it looks at";

    // No damping is set, so a single frame covers the whole move.
    target->SetPosition({5, 0, 2});
    StepFrames(1, dt);
    ExpectNear(rig.Output().position, {5, 10, -6});
}

TEST_F(CameraRigTest, DampingCoversNinetyNinePercentOfAJumpInItsTime) {
    auto* camera = AddCamera("main", 10, {0, 0, 0});
    camera->damping = 1.f;
    camera->lookAtTarget = Make("ahead");
    StepFrames(1, dt);
    ExpectNear(rig.Output().position, {0, 0, 0});
    target->SetPosition({10, 0, 0});
    // Half the damping time. The bounds only ask that the camera is under way; an exponential
    // approach would leave a tenth of the jump here and stand at 9.
    StepFrames(4, dt);
    EXPECT_GT(rig.Output().position.x, 0.5f);
    EXPECT_LT(rig.Output().position.x, 9.5f);
    // Eight steps make the full second, leaving 1 % of the jump of 10, hence 9.9.
    StepFrames(4, dt);
    EXPECT_NEAR(rig.Output().position.x, 9.9f, 1e-3f);
}

TEST_F(CameraRigTest, AChangeOfCameraBlendsFromTheOldPoseOverTheBlendTime) {
    AddCamera("overview", 10, {0, 20, 0});
    StepFrames(1, dt);
    EXPECT_FALSE(rig.IsBlending()) << "the first camera is taken at once";
    auto* closeUp = AddCamera("closeUp", 30, {0, 4, 0});
    closeUp->fieldOfView = 40.f;
    closeUp->frameWidth = 10.f;
    // The first step notices the new camera and reports 0; each later one adds 0.125 / 0.5 = 0.25.
    const float expected[] = {0.f, 0.25f, 0.5f, 0.75f, 1.f};
    for (float progress : expected) {
        StepFrames(1, dt);
        EXPECT_FLOAT_EQ(rig.BlendProgress(), progress);
    }
    EXPECT_FALSE(rig.IsBlending());
    ExpectNear(rig.Output().position, {0, 4, 0});
    EXPECT_EQ(rig.Output().fieldOfView, 40.f);
    EXPECT_EQ(rig.Output().frameWidth, 10.f);
    EXPECT_FLOAT_EQ(rig.Output().frameDistance, 4.f);

    closeUp->Object()->SetActive(false);
    // The steps give progress 0, 0.25 and 0.5. Midway between closeUp and overview lie height (4 +
    // 20) / 2 = 12, field of view (40 + 60) / 2 = 50 and width (10 + 0) / 2 = 5.
    StepFrames(3, dt);  // half way, where easing in and out is at half too
    ExpectNear(rig.Output().position, {0, 12, 0});
    EXPECT_FLOAT_EQ(rig.Output().fieldOfView, 50.f);
    EXPECT_FLOAT_EQ(rig.Output().frameWidth, 5.f);
    EXPECT_FLOAT_EQ(rig.Output().frameDistance, 12.f);
}

// Neither target is set, so the authored width of 20 must not reach the output.
TEST_F(CameraRigTest, ACameraWithNothingToLookAtFramesNoWidth) {
    auto* camera = Make("fixed")->AddComponent<VirtualCamera>();
    camera->frameWidth = 20.f;
    StepFrames(1, dt);
    EXPECT_EQ(rig.Output().frameWidth, 0.f);
    EXPECT_EQ(rig.Output().frameDistance, 0.f);
}

TEST_F(CameraRigTest, VirtualCamerasAreAuthoredWithTargetsByName) {
    engine::Template shot;
    shot.ReadJson(nlohmann::json::parse(R"({"type": "Template", "object": {"name": "Shot", "children": [
        {"name": "Truck", "position": [0, 0, 30]},
        {"name": "Cam", "components": [{"type": "VirtualCamera", "priority": 40, "followTarget": "Truck",
          "followOffset": [0, 3, -5], "lookAtTarget": "Truck", "fieldOfView": 45, "damping": 0.5, "frameWidth": 14}]}]}})"),
                  engine::FieldContext{"shot.json", nullptr, nullptr});
    auto* camera = shot.Instantiate()->FindChild("Cam")->GetComponent<VirtualCamera>();
    // The name must resolve to the Truck made by this instantiation, the camera's sibling.
    EXPECT_EQ(camera->followTarget.Get(), camera->Object()->Parent()->FindChild("Truck"));
    StepFrames(1, dt);
    EXPECT_EQ(rig.LiveCamera(), camera);
    // Truck's z of 30 plus the offset (0, 3, -5). The first frame lands there in full although
    // damping is 0.5.
    ExpectNear(rig.Output().position, {0, 3, 25});
    EXPECT_EQ(rig.Output().fieldOfView, 45.f);
    EXPECT_EQ(rig.Output().frameWidth, 14.f);
}

TEST_F(CameraRigTest, ANegativeFrameWidthIsRefusedAtItsPlace) {
    engine::Template shot;
    try {
        shot.ReadJson(nlohmann::json::parse(R"({"type": "Template", "object": {"name": "Cam",
            "components": [{"type": "VirtualCamera", "frameWidth": -1}]}})"),
                      engine::FieldContext{"shot.json", nullptr, nullptr});
        // FAIL returns from the test rather than throwing, so the handler below cannot swallow it.
        FAIL() << "a negative frame width was read";
    } catch (const std::exception& error) {
        // The error has to name both the source given in the FieldContext and the offending field,
        // so an author can find the mistake.
        const std::string message = error.what();
        EXPECT_NE(message.find("shot.json"), std::string::npos) << message;
        EXPECT_NE(message.find("frameWidth"), std::string::npos) << message;
    }
}

}  // namespace
