#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/input/Finger.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

/// An on-screen joystick that appears where a finger goes down and reads the drag
/// from there. It follows one finger at a time, only while its object is active in
/// the hierarchy: a finger that goes down while another is followed is ignored, and
/// deactivating the object lets go of the finger and zeroes the values.
///
/// The values are the drag divided by `radius`, with Vertical > 0 when the finger is
/// above the centre (screen y grows downwards), shaped the same way from every
/// source: clamped to magnitude 1, and zero while the magnitude is below `deadZone`
/// (not rescaled past it). The finger's values change in the input step (step 2);
/// the finger events come from TouchInput::Current(), subscribed in Start.
class FloatingJoystick : public Component {
    HOLE_COMPONENT(FloatingJoystick)
public:
    /// Drag in screen pixels that gives full deflection.
    float radius = 150.f;
    /// Magnitude 0..1 below which the values are zero.
    float deadZone = 0.1f;

    /// Left −1 … right 1.
    float Horizontal() const { return values.x; }
    /// Down −1 … up 1.
    float Vertical() const { return values.y; }
    /// Whether a finger is followed now.
    bool IsHeld() const { return fingerId.has_value(); }
    /// Screen position where the followed finger went down (the joystick's base, for drawing).
    glm::vec2 Center() const { return center; }
    /// Screen position of the knob: the finger, held within `radius` of the centre.
    glm::vec2 Handle() const { return center + handleOffset; }

    /// Sets the values directly (shaped as above); the next finger drag replaces them.
    void SetValues(float horizontal, float vertical);
    /// The window's keys (arrows, WASD) as axes −1..1; they set the values while no
    /// finger is followed and are ignored while one is.
    void SetKeyboardAxes(float horizontal, float vertical);

    void Start() override;
    void OnActiveChanged(bool activeInHierarchy) override;
    void Reflect(FieldVisitor& fields) override { fields("radius", radius)("deadZone", deadZone); }

private:
    void Press(const Finger& finger);
    void Drag(const Finger& finger);
    void Release();
    glm::vec2 Shape(glm::vec2 axes) const;

    std::optional<int> fingerId;
    glm::vec2 center{0.f};
    glm::vec2 handleOffset{0.f};
    glm::vec2 values{0.f};
};

}  // namespace engine
