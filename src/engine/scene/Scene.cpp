/*
 * Owns a scene's objects through shared pointers and searches them in creation order, skipping
 * those marked for destruction.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/SceneObject.h"

namespace engine {

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> roots;
    for (auto& object : objects)
        if (!object->Parent() && !object->IsDestroyed()) roots.push_back(object.get());
    return roots;
}

SceneObject* Scene::Find(const std::string& objectName) const {
    for (auto& object : objects)
        if (!object->IsDestroyed() && object->Name() == objectName) return object.get();
    return nullptr;
}

SceneObject* Scene::Adopt(std::shared_ptr<SceneObject> object) {
    objects.push_back(std::move(object));
    return objects.back().get();
}

void Scene::RemoveDestroyed() {
    // Tests the flag set by RunDestruction, not IsDestroyed: an object merely marked still has its
    // OnDestroy to run and must stay owned.
    std::erase_if(objects, [](const std::shared_ptr<SceneObject>& o) { return o->destroyed; });
}

}  // namespace engine
