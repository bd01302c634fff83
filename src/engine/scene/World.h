#pragma once

#include <memory>
#include <vector>

#include "engine/core/CurrentInstance.h"
#include "engine/platform/Screen.h"
#include "engine/scene/FrameSystem.h"
#include "engine/scene/SceneManager.h"
#include "rx/FrameScheduler.h"

namespace engine {

class Component;
class SceneObject;

/// The running engine: the frame clock, the loaded scenes, the components and the
/// systems, stepped one frame at a time in the fixed order of the frame:
/// 1 clock, 2 input, 3 start, 4 physics (fixed steps of FixedDeltaTime),
/// 5 update (components, every-frame streams, timers, frame delays, systems),
/// 6 late update, 7 end of frame (destruction, then scene loads). Drawing is the caller's.
class World : public CurrentInstance<World> {
public:
    static constexpr float FixedDeltaTime = 0.02f;

    World();
    ~World();

    rx::FrameScheduler& Scheduler() { return scheduler; }
    SceneManager& Scenes() { return scenes; }
    /// The screen this world is shown on (current while the world is).
    engine::Screen& Screen() { return screen; }
    /// Adds a system; systems run in the order added. The world does not own it.
    void AddSystem(FrameSystem* system);
    void RemoveSystem(FrameSystem* system);

    /// Runs one whole frame of `dt` seconds.
    void Step(float dt);

    /// Called by SceneObject::Attach for every new component.
    void Register(Component* component);
    /// Called by SceneObject::Destroy; the destruction runs at the end of the frame.
    void QueueDestruction(SceneObject* object);
    /// Runs the queued destructions now (end of frame, and scene unloads).
    void RunDestructions();

private:
    void RunStarts();
    /// Calls `call` on each started, enabled component of `list` on an active object.
    void ForEachLiveComponent(const std::vector<Component*>& list, void (Component::*call)());

    rx::FrameScheduler scheduler;
    rx::ScopedScheduler schedulerScope{scheduler};
    engine::Screen screen;
    SceneManager scenes;
    std::vector<FrameSystem*> systems;
    std::vector<Component*> updaters;      // the components with an Update, in creation order
    std::vector<Component*> lateUpdaters;  // the components with a LateUpdate, in creation order
    std::vector<Component*> pendingStart;
    std::vector<SceneObject*> destructionQueue;
    double physicsAccumulator = 0;
};

}  // namespace engine
