/*
 * Checks how held keys become a pair of axes, and how keys and mouse then steer the joysticks of a
 * running world. The first tests use KeyboardAxes alone. The fixture puts a LiveInput on the
 * world, and its key and pointer changes show in the joystick only after a frame has been stepped.
 */
#include <gtest/gtest.h>

#include "engine/input/FloatingJoystick.h"
#include "engine/input/TouchInput.h"
#include "render/input/KeyboardAxes.h"
#include "render/input/LiveInput.h"
#include "support/WorldFixture.h"

namespace {

using render::KeyboardAxes;
using render::LiveInput;
using render::PointerEvent;

TEST(KeyboardAxes, ArrowsAndWasdGiveAxesAndOppositesCancel) {
    KeyboardAxes keys;
    EXPECT_FALSE(keys.AnyHeld());
    EXPECT_TRUE(keys.Handle(SDL_SCANCODE_RIGHT, true));
    EXPECT_EQ(keys.Axes(), glm::vec2(1, 0));
    keys.Handle(SDL_SCANCODE_W, true);
    EXPECT_EQ(keys.Axes(), glm::vec2(1, 1));
    keys.Handle(SDL_SCANCODE_A, true);
    // Right and A add up to 0 across, while W still holds 1 upwards.
    EXPECT_EQ(keys.Axes(), glm::vec2(0, 1));
    keys.Handle(SDL_SCANCODE_RIGHT, false);
    EXPECT_EQ(keys.Axes(), glm::vec2(-1, 1));
    EXPECT_FALSE(keys.Handle(SDL_SCANCODE_SPACE, true));
    keys.ReleaseAll();
    EXPECT_FALSE(keys.AnyHeld());
    EXPECT_EQ(keys.Axes(), glm::vec2(0, 0));
}

TEST(KeyboardAxes, TheSameDirectionFromBothKeyFamiliesNeedsBothReleased) {
    KeyboardAxes keys;
    keys.Handle(SDL_SCANCODE_DOWN, true);
    keys.Handle(SDL_SCANCODE_S, true);
    keys.Handle(SDL_SCANCODE_DOWN, false);
    // Each key is tracked by itself: S still holds the direction after the down arrow is let go.
    EXPECT_EQ(keys.Axes(), glm::vec2(0, -1));
    keys.Handle(SDL_SCANCODE_S, false);
    EXPECT_EQ(keys.Axes(), glm::vec2(0, 0));
}

class JoystickFeedTest : public testing_support::WorldFixture {
protected:
    JoystickFeedTest() {
        world.AddSystem(&touch);
        input.emplace(world, [](engine::UiButton& button) { button.Click(); });
        joystick = Make("Joystick")->AddComponent<engine::FloatingJoystick>();
        joystick->radius = 100.f;
        joystick->deadZone = 0.1f;
        StepFrames(1);
    }
    ~JoystickFeedTest() override {
        // Taken down in the reverse of the constructor's order, so the live input goes while the
        // touch system is still in the world.
        input.reset();
        world.RemoveSystem(&touch);
    }
    void Pointer(PointerEvent::Kind kind, glm::vec2 at) {
        // The hit test finds no button anywhere, so each press becomes a finger that can drag the
        // joystick.
        input->Pointers().Handle(PointerEvent{kind, PointerEvent::Source::Mouse, 0, at}, [](glm::vec2) { return nullptr; });
    }
    void ExpectValues(float horizontal, float vertical) {
        EXPECT_NEAR(joystick->Horizontal(), horizontal, 1e-5f);
        EXPECT_NEAR(joystick->Vertical(), vertical, 1e-5f);
    }

    engine::TouchInput touch;
    std::optional<LiveInput> input;
    engine::FloatingJoystick* joystick = nullptr;
};

TEST_F(JoystickFeedTest, HeldKeysSteerEveryJoystickClampedToMagnitudeOne) {
    auto* second = Make("Second")->AddComponent<engine::FloatingJoystick>();
    input->Keys().Handle(SDL_SCANCODE_RIGHT, true);
    input->Keys().Handle(SDL_SCANCODE_UP, true);
    StepFrames(1);
    // The axes (1, 1) have length √2, so both are divided by it: 1 / 1.41421 = 0.70710678.
    ExpectValues(0.70710678f, 0.70710678f);
    EXPECT_NEAR(second->Horizontal(), 0.70710678f, 1e-5f);
    input->Keys().Handle(SDL_SCANCODE_UP, false);
    StepFrames(1);
    ExpectValues(1, 0);
}

TEST_F(JoystickFeedTest, ReleasedKeysZeroOnceThenLeaveOtherValuesStanding) {
    input->Keys().Handle(SDL_SCANCODE_LEFT, true);
    StepFrames(1);
    ExpectValues(-1, 0);
    input->Keys().Handle(SDL_SCANCODE_LEFT, false);
    StepFrames(1);
    ExpectValues(0, 0);
    joystick->SetValues(0.5f, 0.25f);  // as the input script sets them
    // Several frames, because a feed that wrote zeros on each frame without keys would wipe the
    // values set above.
    StepFrames(3);
    ExpectValues(0.5f, 0.25f);
}

TEST_F(JoystickFeedTest, TheMouseDragsTheJoystickWithClampAndDeadZoneAndKeysWaitMeanwhile) {
    Pointer(PointerEvent::Kind::Down, {400, 400});
    StepFrames(1);
    EXPECT_TRUE(joystick->IsHeld());
    EXPECT_EQ(joystick->Center(), glm::vec2(400, 400));
    Pointer(PointerEvent::Kind::Move, {405, 404});  // inside the dead zone
    StepFrames(1);
    // The offset (5, 4) is about 6.4 long, or 0.064 of the radius of 100, which is below the dead
    // zone of 0.1.
    ExpectValues(0, 0);
    Pointer(PointerEvent::Kind::Move, {400, 100});  // three radii up
    StepFrames(1);
    ExpectValues(0, 1);
    // The pointer is 300 above the centre, but the handle stops one radius away: 400 − 100 = 300.
    // Window y grows downwards while Vertical grows upwards, hence the value of 1.
    EXPECT_EQ(joystick->Handle(), glm::vec2(400, 300));
    input->Keys().Handle(SDL_SCANCODE_RIGHT, true);
    StepFrames(1);
    // The right key is held by now, but the drag keeps its own values until the finger is lifted.
    ExpectValues(0, 1);
    Pointer(PointerEvent::Kind::Up, {400, 100});
    StepFrames(2);
    EXPECT_FALSE(joystick->IsHeld());
    ExpectValues(1, 0);
}

}  // namespace
