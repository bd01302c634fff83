#pragma once

#include "engine/scene/FrameSystem.h"
#include "render/input/InputRouter.h"
#include "render/input/KeyboardAxes.h"
#include "session/JoystickFeed.h"

namespace engine {
class World;
}

namespace render {

/// The window's live input as a system of the world, added after the session's own:
/// pointers and keys arrive between frames; in the input step the buttons released on
/// are clicked and the keyboard's axes reach the joysticks.
class LiveInput : public engine::FrameSystem {
public:
    using Clicker = std::function<void(engine::UiButton&)>;
    using KeysListener = std::function<void(glm::vec2 axes)>;
    /// Feeds `world`'s scenes and the current TouchInput; adds itself to `world` until
    /// destroyed. Released buttons are pressed through `click` (the session, which traces
    /// them); `keysChanged` hears the steering keys' axes whenever they change (the recording).
    LiveInput(engine::World& world, Clicker click, KeysListener keysChanged = {});
    ~LiveInput() override;
    LiveInput(const LiveInput&) = delete;
    LiveInput& operator=(const LiveInput&) = delete;

    /// Where the window's pointer events go.
    InputRouter& Pointers() { return router; }
    /// Where the window's key events go.
    KeyboardAxes& Keys() { return keys; }

    /// The world's input step: clicks the released buttons, feeds the joysticks (opposite
    /// keys held together count as none).
    void Input() override;

private:
    engine::World& world;
    Clicker click;
    KeysListener keysChanged;
    InputRouter router;
    KeyboardAxes keys;
    session::JoystickFeed joysticks;
    glm::vec2 lastAxes{0.f};
};

}  // namespace render
