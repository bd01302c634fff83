/*
 * Drives an on-screen joystick with simulated fingers and checks the values it reports. Presses
 * and moves go into the touch system, and a frame step passes them on to the joystick, so the
 * tests step before they read a drag. Keyboard axes, SetValues and deactivation act at once,
 * without a step.
 */
#include <gtest/gtest.h>

#include "engine/input/FloatingJoystick.h"
#include "engine/input/TouchInput.h"
#include "support/WorldFixture.h"

namespace {

using engine::FloatingJoystick;

class FloatingJoystickTest : public testing_support::WorldFixture {
protected:
    FloatingJoystickTest() {
        world.AddSystem(&touch);
        joystick = Make("joystick")->AddComponent<FloatingJoystick>();
        joystick->radius = 100.f;
        joystick->deadZone = 0.1f;
        StepFrames(1);  // Start subscribes to the fingers
    }
    // The touch system is a member of this class and dies before the base class's world, so it
    // must leave the world first.
    ~FloatingJoystickTest() override { world.RemoveSystem(&touch); }

    void ExpectValues(float horizontal, float vertical) {
        EXPECT_NEAR(joystick->Horizontal(), horizontal, 1e-6f);
        EXPECT_NEAR(joystick->Vertical(), vertical, 1e-6f);
    }

    engine::TouchInput touch;
    FloatingJoystick* joystick = nullptr;
};

TEST_F(FloatingJoystickTest, DragFromWhereTheFingerWentDownIsScaledClampedAndDeadZoned) {
    // Values are the drag divided by the radius of 100, with y flipped. The drag (120, 160) is 200
    // long, so the handle is pulled back to (60, 80) and the values are 0.6 and -0.8. The drag (5,
    // 5) gives about 0.07, under the dead zone of 0.1, so the values are 0 although the handle
    // still moves.
    struct Case {
        glm::vec2 drag;
        glm::vec2 values;
        glm::vec2 handle;
    } cases[] = {
        {{50, 0}, {0.5f, 0}, {50, 0}},
        {{0, -50}, {0, 0.5f}, {0, -50}},  // up the screen is up
        {{-300, 0}, {-1, 0}, {-100, 0}},
        {{120, 160}, {0.6f, -0.8f}, {60, 80}},
        {{5, 5}, {0, 0}, {5, 5}},
    };
    for (const auto& c : cases) {
        touch.PressFinger(1, {400, 800});
        StepFrames(1);
        EXPECT_EQ(joystick->Center(), glm::vec2(400, 800));
        ExpectValues(0, 0);
        touch.MoveFinger(1, glm::vec2(400, 800) + c.drag);
        StepFrames(1);
        ExpectValues(c.values.x, c.values.y);
        EXPECT_NEAR(glm::length(joystick->Handle() - (glm::vec2(400, 800) + c.handle)), 0.f, 1e-4f);
        touch.ReleaseFinger(1);
        StepFrames(1);
        EXPECT_FALSE(joystick->IsHeld());
        ExpectValues(0, 0);
    }
}

TEST_F(FloatingJoystickTest, FollowsOneFingerAndOnlyWhileActive) {
    touch.PressFinger(1, {100, 100});
    touch.PressFinger(2, {900, 900});
    StepFrames(1);
    touch.MoveFinger(2, {950, 900});
    StepFrames(1);
    EXPECT_EQ(joystick->Center(), glm::vec2(100, 100));
    ExpectValues(0, 0);

    touch.MoveFinger(1, {150, 100});
    StepFrames(1);
    ExpectValues(0.5f, 0);
    joystick->Object()->SetActive(false);
    EXPECT_FALSE(joystick->IsHeld());
    ExpectValues(0, 0);
    touch.ReleaseFinger(1);
    touch.PressFinger(3, {500, 500});
    StepFrames(1);
    EXPECT_FALSE(joystick->IsHeld()) << "an inactive joystick takes no finger";
}

TEST_F(FloatingJoystickTest, KeyboardAxesDriveTheValuesWhileNoFingerIsHeld) {
    // Both axes at 1 would be longer than 1, so the pair is scaled to unit length, 0.7071 each.
    joystick->SetKeyboardAxes(1, 1);
    ExpectValues(0.70710678f, 0.70710678f);
    touch.PressFinger(1, {100, 100});
    touch.MoveFinger(1, {100, 150});
    StepFrames(1);
    joystick->SetKeyboardAxes(-1, 0);
    ExpectValues(0, -0.5f);
    // 0.05 lies within the dead zone of 0.1, so it reads as 0.
    joystick->SetValues(0.05f, 0);  // the next drag replaces it
    ExpectValues(0, 0);
}

}  // namespace
