/*
 * Turns the drag of one finger into a pair of axis values. Start hooks the touch streams; from
 * then on Press claims a finger and fixes the centre, Drag measures from that centre, and Release
 * drops the claim. Keyboard input ends in the same SetValues, but only while no finger is claimed.
 */
#include "engine/input/FloatingJoystick.h"

#include "engine/input/TouchInput.h"
#include "engine/scene/SceneObject.h"

namespace engine {

HOLE_REGISTER_COMPONENT(FloatingJoystick)

void FloatingJoystick::Start() {
    if (!TouchInput::HasCurrent()) return;
    auto& touch = TouchInput::Current();
    touch.FingerDown().Subscribe([this](const Finger& f) { Press(f); }).AddTo(Object());
    touch.FingerUpdate().Subscribe([this](const Finger& f) { Drag(f); }).AddTo(Object());
    touch.FingerUp().Subscribe([this](const Finger& f) {
        if (fingerId == f.id) Release();
    }).AddTo(Object());
}

void FloatingJoystick::OnActiveChanged(bool activeInHierarchy) {
    if (!activeInHierarchy) Release();
}

void FloatingJoystick::SetValues(float horizontal, float vertical) { values = Shape({horizontal, vertical}); }

void FloatingJoystick::SetKeyboardAxes(float horizontal, float vertical) {
    if (!IsHeld()) SetValues(horizontal, vertical);
}

void FloatingJoystick::Press(const Finger& finger) {
    if (IsHeld() || !Object()->ActiveInHierarchy()) return;
    fingerId = finger.id;
    center = finger.startScreenPosition;
    handleOffset = glm::vec2(0.f);
    values = glm::vec2(0.f);
}

void FloatingJoystick::Drag(const Finger& finger) {
    // An empty fingerId equals no id, so drags are also dropped while nothing is held.
    if (fingerId != finger.id) return;
    const glm::vec2 drag = finger.screenPosition - center;
    const float length = glm::length(drag);
    // With radius 150, a drag of (300, 0) is scaled by 150 / 300 to (150, 0); a shorter one is
    // kept as it is.
    handleOffset = length > radius ? drag * (radius / length) : drag;
    SetValues(drag.x / radius, -drag.y / radius);
}

void FloatingJoystick::Release() {
    fingerId.reset();
    handleOffset = glm::vec2(0.f);
    values = glm::vec2(0.f);
}

glm::vec2 FloatingJoystick::Shape(glm::vec2 axes) const {
    const float magnitude = glm::length(axes);
    if (magnitude < deadZone) return glm::vec2(0.f);
    // Two keys held together give (1, 1), of length 1.414, which becomes about (0.707, 0.707), so
    // diagonals are no faster.
    return magnitude > 1.f ? axes / magnitude : axes;
}

}  // namespace engine
