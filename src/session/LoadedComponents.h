#pragma once

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace session {

/// Calls `visit(object, component)` for every component T on a live object of the loaded
/// scenes, in scene and creation order; with `activeOnly`, only on objects active in the
/// hierarchy (what is on screen).
template <typename T, typename F>
void ForEachLoaded(engine::World& world, bool activeOnly, F&& visit) {
    auto& scenes = world.Scenes();
    for (int i = 0; i < scenes.SceneCount(); ++i)
        for (auto& object : scenes.GetSceneAt(i)->Objects()) {
            if (object->IsDestroyed() || (activeOnly && !object->ActiveInHierarchy())) continue;
            if (auto* component = object->GetComponent<T>()) visit(*object, *component);
        }
}

}  // namespace session
