#include "engine/scene/World.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

World::World() {
    scheduler.SetErrorReporter([this](const rx::FrameScheduler::Origin& origin, std::exception_ptr error) {
        ReportCallbackError(origin, error);
    });
}

World::~World() { scenes.UnloadAll(); }


void World::AddSystem(FrameSystem* system) { systems.push_back(system); }
void World::RemoveSystem(FrameSystem* system) { std::erase(systems, system); }

void World::Register(Component* component) {
    const Component::Steps steps = component->FrameSteps();
    if (steps & Component::UpdateStep) updaters.push_back(component);
    if (steps & Component::LateUpdateStep) lateUpdaters.push_back(component);
    pendingStart.push_back(component);
}

void World::QueueDestruction(SceneObject* object) { destructionQueue.push_back(object); }

void World::Step(float dt) {
    scheduler.BeginFrame(dt);
    for (auto* system : systems) system->Input();
    RunStarts();

    physicsAccumulator += dt;
    // A small tolerance keeps 0.02 steps from slipping a frame on float rounding.
    while (physicsAccumulator >= FixedDeltaTime - 1e-7) {
        physicsAccumulator -= FixedDeltaTime;
        scheduler.RunPhysicsStep();
        for (auto* system : systems) system->FixedStep(FixedDeltaTime);
    }

    scheduler.BeginUpdate();
    for (auto* system : systems) system->BeginUpdate();
    ForEachLiveComponent(updaters, &Component::Update, Callback::Update);
    scheduler.RunUpdate();
    for (auto* system : systems) system->Update(dt);

    ForEachLiveComponent(lateUpdaters, &Component::LateUpdate, Callback::LateUpdate);
    for (auto* system : systems) system->LateUpdate(dt);

    RunDestructions();
    scenes.CompletePending(static_cast<long>(scheduler.FrameCount()));
}

void World::RunStarts() {
    // Index loop: a component created by a Start joins this same step. A Start that throws
    // is reported inside RunCallback, so the loop always finishes and nothing starts twice.
    std::vector<Component*> waiting;
    for (std::size_t i = 0; i < pendingStart.size(); ++i) {
        Component* component = pendingStart[i];
        SceneObject* object = component->Object();
        if (object->IsDestroyRequested()) continue;
        if (!component->enabled || !object->ActiveInHierarchy()) {
            waiting.push_back(component);
            continue;
        }
        component->started = true;
        RunCallback(*component, Callback::Start, [component] { component->Start(); });
    }
    pendingStart = std::move(waiting);
}

void World::ForEachLiveComponent(const std::vector<Component*>& list, void (Component::*call)(), Callback callback) {
    // Components added meanwhile wait for the next frame.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = list[i];
        SceneObject* object = component->Object();
        if (!component->started || !component->enabled || object->IsDestroyRequested() || !object->ActiveInHierarchy()) continue;
        RunCallback(*component, callback, [component, call] { (component->*call)(); });
    }
}

const rx::FrameScheduler::Origin& World::OriginOf(Component& component, Callback callback) {
    static const char* const names[] = {"Start", "Update", "LateUpdate", "a click"};
    if (!component.origins) {
        auto owner = std::make_shared<const std::string>(component.TypeName() + " on \"" + component.Object()->Name() + "\"");
        component.origins = std::make_unique<Component::Origins>();
        for (std::size_t i = 0; i < std::size(names); ++i) (*component.origins)[i] = {owner, names[i]};
    }
    return (*component.origins)[static_cast<std::size_t>(callback)];
}

void World::ReportCallbackError(const rx::FrameScheduler::Origin& origin, std::exception_ptr error) {
    ++callbackErrors;
    std::string what = "unknown error";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    const std::string owner = origin.owner ? " of " + *origin.owner : "";
    const std::string callback = origin.callback ? origin.callback : "";
    const std::string where = !origin.reaction ? callback
                              : origin.callback ? "a stream reaction set up in " + callback
                                                : "a stream reaction";
    const std::string line = "Error in " + where + owner + ": " + what;
    if (firstCallbackError.empty()) firstCallbackError = line;
    Log::Error(line);
}

void World::RunDestructions() {
    if (destructionQueue.empty()) return;
    // Destruction may destroy more; take the queue until it stays empty.
    while (!destructionQueue.empty()) {
        auto queue = std::move(destructionQueue);
        destructionQueue.clear();
        for (auto* object : queue) object->RunDestruction();
    }
    std::erase_if(updaters, [](Component* c) { return c->Object()->destroyed; });
    std::erase_if(lateUpdaters, [](Component* c) { return c->Object()->destroyed; });
    std::erase_if(pendingStart, [](Component* c) { return c->Object()->destroyed; });
    for (int i = 0; i < scenes.SceneCount(); ++i) scenes.GetSceneAt(i)->RemoveDestroyed();
}

}  // namespace engine
