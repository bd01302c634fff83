/*
 * Drives one frame at a time: Step runs input, pending starts, fixed physics steps, updates and
 * late updates, then destruction and scene loading. Register sorts a component into the update
 * lists and the start queue, and it is updated only once RunStarts has marked it started. The
 * lists hold plain pointers, so RunDestructions purges them before the scenes remove their
 * destroyed objects.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

World::World() = default;

// Unloading in the body runs while all members still exist; the component lists and the
// destruction queue are declared after scenes, so they would be gone by the time its own
// destructor ran.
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

    // Time left over carries to the next frame: from an empty accumulator, a dt of 0.05 gives two
    // steps and keeps 0.01.
    physicsAccumulator += dt;
    // A small tolerance keeps 0.02 steps from slipping a frame on float rounding.
    while (physicsAccumulator >= FixedDeltaTime - 1e-7) {
        physicsAccumulator -= FixedDeltaTime;
        scheduler.RunPhysicsStep();
        for (auto* system : systems) system->FixedStep(FixedDeltaTime);
    }

    ForEachLiveComponent(updaters, &Component::Update);
    scheduler.RunUpdate();
    for (auto* system : systems) system->Update(dt);

    ForEachLiveComponent(lateUpdaters, &Component::LateUpdate);
    for (auto* system : systems) system->LateUpdate(dt);

    RunDestructions();
    scenes.CompletePending(static_cast<long>(scheduler.FrameCount()));
}

void World::RunStarts() {
    // Index loop: a component created by a Start joins this same step.
    std::vector<Component*> waiting;
    for (std::size_t i = 0; i < pendingStart.size(); ++i) {
        Component* component = pendingStart[i];
        SceneObject* object = component->Object();
        if (object->IsDestroyed()) continue;
        if (!component->enabled || !object->ActiveInHierarchy()) {
            waiting.push_back(component);
            continue;
        }
        component->started = true;
        component->Start();
    }
    // Disabled or inactive components are tried again next frame; those on destroyed objects drop
    // out here.
    pendingStart = std::move(waiting);
}

void World::ForEachLiveComponent(const std::vector<Component*>& list, void (Component::*call)()) {
    // Components added meanwhile wait for the next frame.
    const std::size_t count = list.size();
    // Indexing stays valid when a call registers components and the list reallocates.
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = list[i];
        SceneObject* object = component->Object();
        if (!component->started || !component->enabled || object->IsDestroyed() || !object->ActiveInHierarchy()) continue;
        (component->*call)();
    }
}

void World::RunDestructions() {
    if (destructionQueue.empty()) return;
    // Destruction may destroy more; take the queue until it stays empty.
    while (!destructionQueue.empty()) {
        // Objects queued during RunDestruction land in the emptied member, not in the vector being
        // iterated.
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
