/*
 * Drives a hole with a joystick and measures how far it moves. Movement in x and z is joystick
 * value × speed × multiplier × frame time and happens only in the collect phase; the speed comes
 * from a curve and is read again when the hole's own upgrade is applied. The tests step one frame
 * first, then start the phase, then set the joystick. The hole is not put back between cases, so
 * distances are measured as differences.
 */
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "engine/input/FloatingJoystick.h"
#include "game/collect/ComponentFixture.h"
#include "game/collect/HoleMovement.h"
#include "game/flow/GameEventRecords.h"

namespace {

using namespace GameAssets::Scripts;
using TavixToolbox::Runtime::TavixToolboxAssembly::UpgradedEvent;
using testing_support::ComponentFixture;
using testing_support::Near;
using testing_support::Rounded;

// A hole steered by a joystick whose dead zone is off, so the values are the ones set.
class HoleMovementTest : public ComponentFixture {
protected:
    explicit HoleMovementTest(float collectSeconds = 30) : ComponentFixture(collectSeconds) {
        hole = Make("Hole");
        hole->SetPosition({1, 0.25f, -2});
        joystick = Make("Joystick")->AddComponent<engine::FloatingJoystick>();
        joystick->deadZone = 0;
        movement = hole->AddComponent<HoleMovement>();
        movement->joystick = joystick;
        movement->speedMultiplier = 2;
        movement->upgradeSetup = speedUpgrade;
    }

    /// Steps frames of `dt` and returns the hole's x movement in each.
    std::vector<float> XSteps(int frames, float dt) {
        std::vector<float> steps;
        for (int i = 0; i < frames; ++i) {
            const float before = hole->Position().x;
            StepFrames(1, dt);
            steps.push_back(hole->Position().x - before);
        }
        return steps;
    }

    // Initialised after the base class and before the constructor body, which hands it to the
    // movement. The upgrade test applies this same object, since identity, not the attribute's
    // name, decides whether the speed follows.
    std::shared_ptr<UpgradeSetup> speedUpgrade = MakeUpgrade("HoleSpeedLevel");
    engine::SceneObject* hole = nullptr;
    engine::FloatingJoystick* joystick = nullptr;
    HoleMovement* movement = nullptr;
};

TEST_F(HoleMovementTest, MovesBySpeedTimesMultiplierPerSecondOfFrameClockOnTheGround) {
    // Speed 5 (the hole-speed curve), multiplier 2.
    struct Case {
        const char* name;
        float horizontal, vertical;
        float dt;
        glm::vec2 expected;  // movement in x and z over one second
    };
    // Equal distances at 1/60, 0.1 and 0.25 s show that long frames are scaled and not capped: at
    // 0.25 s each of the four frames moves 5 × 2 × 0.25 = 2.5. The seven one-second cases share a
    // single collect phase and have to fit in its 30 seconds.
    const Case cases[] = {
        {"joystick at rest", 0, 0, 1.f / 60, {0, 0}},
        {"full right at 60 frames a second", 1, 0, 1.f / 60, {10, 0}},
        {"full right at 10 frames a second", 1, 0, 0.1f, {10, 0}},
        {"full right at 4 frames a second", 1, 0, 0.25f, {10, 0}},
        {"up moves toward +z", 0, 1, 1.f / 30, {0, 10}},
        {"half deflection back and left", -0.5f, -0.5f, 1.f / 60, {-5, -5}},
        {"diagonal at full deflection is not normalised further", 0.6f, 0.8f, 1.f / 40, {6, 8}},
    };
    StepFrames(1);
    phases()->StartCollectPhase();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        joystick->SetValues(c.horizontal, c.vertical);
        const glm::vec3 start = hole->Position();
        Advance(1.0, c.dt);
        EXPECT_TRUE(Near(hole->Position() - start, {c.expected.x, 0, c.expected.y}, 1e-3f));
        // Compared exactly, because y is to be left alone rather than merely end up close.
        EXPECT_EQ(hole->Position().y, 0.25f) << "the height never changes";
    }
}

// Shortens the collect phase to one second so that it ends well within the 20 frames of 0.1 s
// stepped per round.
class HoleMovementPhasesTest : public HoleMovementTest {
protected:
    HoleMovementPhasesTest() : HoleMovementTest(1) {}
};

TEST_F(HoleMovementPhasesTest, OnlyTheCollectPhaseMovesTheHoleAndShowsTheJoystick) {
    const float step = 5 * 0.1f * 2;  // speed × dt × multiplier
    StepFrames(1, 0.1f);
    EXPECT_FALSE(joystick->Object()->ActiveSelf()) << "the phase starts at PourEnded";
    joystick->SetValues(1, 0);
    EXPECT_EQ(Rounded(XSteps(5, 0.1f)), Rounded(std::vector<float>(5, 0.f))) << "no movement before the collect phase";

    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        phases()->StartCollectPhase();
        EXPECT_TRUE(joystick->Object()->ActiveSelf());
        joystick->SetValues(1, 0);
        // The one-second countdown ends within a few frames; the hole moves in every frame
        // that began in the collect phase, then stops with the joystick hidden.
        std::vector<std::string> timeline, expected;
        for (int frame = 0; frame < 20; ++frame) {
            // Read before the step, since the countdown can end the phase within the frame, which
            // still counts as a moving one.
            const bool collecting = phases()->CurrentPhase() == Phase::Collect;
            if (!collecting) joystick->SetValues(1, 0);  // a value left on the hidden joystick moves nothing
            const float moved = XSteps(1, 0.1f)[0];
            // A step is 1 unit here. Another distance, such as 2 from a doubled movement, is kept
            // as a number so that the failure message shows it.
            timeline.push_back(std::abs(moved - step) < 1e-4f ? "step" : moved == 0.f ? "still" : std::to_string(moved));
            expected.push_back(collecting ? "step" : "still");
        }
        EXPECT_EQ(timeline, expected);
        EXPECT_EQ(phases()->CurrentPhase(), Phase::CollectEnded);
        EXPECT_FALSE(joystick->Object()->ActiveSelf());
        // Guards against a phase that ends too early, where both lists would still agree; one
        // second at 0.1 s a frame is ten steps.
        EXPECT_GE(std::count(timeline.begin(), timeline.end(), "step"), 10);
    }
}

TEST_F(HoleMovementTest, ANewCollectPhaseWithoutAnEndBetweenReplacesTheMovementInsteadOfAddingOne) {
    StepFrames(1);
    phases()->StartCollectPhase();
    phases()->StartPourPhase();
    phases()->StartCollectPhase();
    joystick->SetValues(1, 0);
    // 5 × 0.05 × 2 = 0.5 per frame; a movement left over from the first phase would make it 1.
    EXPECT_EQ(Rounded(XSteps(3, 0.05f)), Rounded(std::vector<float>(3, 0.5f))) << "one step per frame, not two";
}

TEST_F(HoleMovementTest, OnlyItsOwnUpgradeChangesTheSpeedAndAtOnce) {
    SetCurve(config->SkillCurves->HoleSpeed, 2, 12);  // 2 at level 0, +1 per purchase of 0.1
    auto otherSpeedDefinition = MakeUpgrade("HoleSpeedLevel");
    auto sizeUpgrade = MakeUpgrade("HoleSizeLevel");
    auto timeUpgrade = MakeUpgrade("CollectPhaseTimeLevel");
    StepFrames(1);
    ASSERT_FLOAT_EQ(movement->speed, 2);

    struct Case {
        const char* name;
        std::function<void()> act;
        float speed;
    };
    // Order matters: the third case raises the attribute to 0.1 without touching the speed, and
    // the last adds another 0.1, so the speed jumps from 2 to 2 + 0.2 × 10 = 4. No frame is
    // stepped between act and check, so the change has to happen inside the call.
    const Case cases[] = {
        {"a hole-size upgrade", [&] { sizeUpgrade->Apply(*attributes()); }, 2},
        {"a collect-time upgrade", [&] { timeUpgrade->Apply(*attributes()); }, 2},
        {"another definition of the same attribute", [&] { otherSpeedDefinition->Apply(*attributes()); }, 2},
        {"a record whose sender is not an upgrade definition",
         [&] { bus()->Raise(std::make_shared<UpgradedEvent>(attributes().get(), game().get())); }, 2},
        {"its own upgrade, in the main menu: both purchases count now", [&] { speedUpgrade->Apply(*attributes()); }, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        EXPECT_FLOAT_EQ(movement->speed, c.speed);
    }

    phases()->StartCollectPhase();
    joystick->SetValues(1, 0);
    EXPECT_EQ(Rounded(XSteps(1, 0.05f)), Rounded({0.4f}));
    // A third purchase lifts the speed to 5, so the step grows from 4 × 0.05 × 2 = 0.4 to 0.5.
    speedUpgrade->Apply(*attributes());
    EXPECT_EQ(Rounded(XSteps(1, 0.05f)), Rounded({0.5f})) << "the next step already uses the new speed";
}

}  // namespace
