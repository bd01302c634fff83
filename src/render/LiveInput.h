#pragma once

#include "engine/scene/FrameSystem.h"
#include "render/InputRouter.h"
#include "render/JoystickFeed.h"
#include "render/KeyboardAxes.h"

namespace engine {
class World;
}

namespace render {

/// The window's live input as a system of the world, added after the session's own:
/// pointers and keys arrive between frames; in the input step the buttons released on
/// are clicked and the keyboard's axes reach the joysticks.
class LiveInput : public engine::FrameSystem {
public:
    /// Feeds `world`'s scenes and the current TouchInput; adds itself to `world` until destroyed.
    explicit LiveInput(engine::World& world);
    ~LiveInput() override;
    LiveInput(const LiveInput&) = delete;
    LiveInput& operator=(const LiveInput&) = delete;

    InputRouter& Pointers() { return router; }
    KeyboardAxes& Keys() { return keys; }

    void Input() override;

private:
    engine::World& world;
    InputRouter router;
    KeyboardAxes keys;
    JoystickFeed joysticks;
};

}  // namespace render
