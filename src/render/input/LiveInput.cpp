#include "render/input/LiveInput.h"

#include "engine/input/TouchInput.h"
#include "engine/scene/World.h"

namespace render {

LiveInput::LiveInput(engine::World& world, Clicker click)
    : world(world), click(std::move(click)), router(engine::TouchInput::Current()) {
    world.AddSystem(this);
}

LiveInput::~LiveInput() { world.RemoveSystem(this); }

void LiveInput::Input() {
    router.RunClicks(click);
    joysticks.Feed(world.Scenes(), keys.Axes(), keys.AnyHeld());
}

}  // namespace render
