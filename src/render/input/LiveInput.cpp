/*
 * Belongs to the world's systems from construction to destruction. Each Input call runs the queued
 * clicks first, then reports changed axes and feeds the joysticks.
 */
#include "render/input/LiveInput.h"

#include "engine/input/TouchInput.h"
#include "engine/scene/World.h"

namespace render {

LiveInput::LiveInput(engine::World& world, Clicker click, KeysListener keysChanged)
    : world(world), click(std::move(click)), keysChanged(std::move(keysChanged)), router(engine::TouchInput::Current()) {
    world.AddSystem(this);
}

LiveInput::~LiveInput() { world.RemoveSystem(this); }

void LiveInput::Input() {
    router.RunClicks(click);
    const glm::vec2 axes = keys.Axes();
    // The axes are whole steps, so exact comparison is enough.
    if (axes != lastAxes && keysChanged) keysChanged(axes);
    lastAxes = axes;
    joysticks.Feed(world.Scenes(), axes, axes != glm::vec2(0.f));
}

}  // namespace render
