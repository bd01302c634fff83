#pragma once

#include <memory>
#include <string>
#include <utility>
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
/// 5 update (the systems' UI events, components, every-frame streams, timers, frame delays, systems),
/// 6 late update, 7 end of frame (destruction, then scene loads). Drawing is the caller's.
///
/// An error thrown by a component's callback (start, update, late update, a stream
/// reaction it set up, a trigger, click or finger callback) ends that callback only: it is
/// logged naming the callback, the component and its object, counted, and the frame goes on.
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

    /// The callbacks of a component that the world runs (and names when they throw).
    enum class Callback { Start, Update, LateUpdate, Click };
    /// Runs `call` as the callback `callback` of `component`: work it schedules keeps that
    /// origin, and an error it throws is logged and counted. Returns whether it finished.
    template <class Call>
    bool RunCallback(Component& component, Callback callback, Call&& call) {
        return scheduler.RunAs(OriginOf(component, callback), std::forward<Call>(call));
    }
    /// The number of errors component callbacks have thrown in this world.
    int CallbackErrors() const { return callbackErrors; }
    /// The log line of the first of them; empty when there was none.
    const std::string& FirstCallbackError() const { return firstCallbackError; }

private:
    void RunStarts();
    /// Calls `call` on each started, enabled component of `list` on an active object, as `callback`.
    void ForEachLiveComponent(const std::vector<Component*>& list, void (Component::*call)(), Callback callback);
    /// Made once per component, when it first runs a callback; kept on the component.
    static const rx::FrameScheduler::Origin& OriginOf(Component& component, Callback callback);
    void ReportCallbackError(const rx::FrameScheduler::Origin& origin, std::exception_ptr error);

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
    int callbackErrors = 0;
    std::string firstCallbackError;
};

}  // namespace engine
