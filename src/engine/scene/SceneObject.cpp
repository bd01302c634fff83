/*
 * Keeps a tree of scene objects whose local transforms and active flags combine with those of
 * their parents. Transform setters end in TouchTransform, which passes the change down the tree,
 * while activity is cached and recomputed on demand once a shared version number has moved.
 * Destruction has two phases: Destroy marks and queues a subtree, and RunDestruction later ends
 * the subscriptions and calls OnDestroy.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cassert>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace engine {

SceneObject* SceneObject::Create(const std::string& name, Scene* scene) {
    Scene* target = scene ? scene : World::Current().Scenes().ActiveScene();
    assert(target && "creating an object with no scene loaded");
    return target->Adopt(std::make_shared<SceneObject>(name, target));
}

void SceneObject::Destroy(SceneObject* object) {
    if (!object || object->IsDestroyed()) return;
    object->MarkForDestruction();
}

SceneObject::SceneObject(std::string name, Scene* scene) : name(std::move(name)), scene(scene) {}

SceneObject::~SceneObject() = default;

bool SceneObject::ActiveInHierarchy() const {
    // The shared version starts at 1 and the remembered one at 0, so the first query computes. A
    // change on one object makes every cache stale, which spares walking the tree to invalidate
    // it.
    if (activityVersion != hierarchyVersion) {
        activeInHierarchy = activeSelf && (!parent || parent->ActiveInHierarchy());
        activityVersion = hierarchyVersion;
    }
    return activeInHierarchy;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf == active) return;
    const bool wasActive = ActiveInHierarchy();
    activeSelf = active;
    HierarchyChanged();
    NotifyActiveChanged(wasActive);
}

void SceneObject::NotifyActiveChanged(bool wasActive) {
    const bool isActive = ActiveInHierarchy();
    if (wasActive == isActive) return;
    for (auto& component : components) component->OnActiveChanged(isActive);
    // A child switched off itself was inactive before and still is, so its whole branch is
    // skipped; the other children shared this object's old state.
    for (auto* child : children)
        if (child->activeSelf) child->NotifyActiveChanged(wasActive);
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorldPose) {
    assert(newParent != this);
    const glm::vec3 worldPosition = Position();
    const glm::quat worldRotation = Rotation();
    const bool wasActive = ActiveInHierarchy();
    if (parent) std::erase(parent->children, this);
    parent = newParent;
    if (parent) parent->children.push_back(this);
    HierarchyChanged();
    if (keepWorldPose) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
    }
    // Needed when the pose is not kept: the setters above did not run, yet the world pose may have
    // moved.
    TouchTransform();
    NotifyActiveChanged(wasActive);
}

SceneObject* SceneObject::FindChild(const std::string& childName) const {
    for (auto* child : children)
        if (child->name == childName && !child->IsDestroyed()) return child;
    return nullptr;
}

void SceneObject::TouchTransform() {
    ++transformVersion;
    for (auto* watcher : watchers) watcher->TransformChanged();
    for (auto* child : children) child->TouchTransform();
}

void SceneObject::SetLocalPosition(const glm::vec3& value) {
    localPosition = value;
    TouchTransform();
}

void SceneObject::SetLocalRotation(const glm::quat& value) {
    localRotation = value;
    TouchTransform();
}

void SceneObject::SetLocalScale(const glm::vec3& value) {
    localScale = value;
    TouchTransform();
}

glm::mat4 SceneObject::WorldMatrix() const {
    glm::mat4 local = glm::translate(glm::mat4(1.f), localPosition) * glm::mat4_cast(localRotation) *
                      glm::scale(glm::mat4(1.f), localScale);
    return parent ? parent->WorldMatrix() * local : local;
}

glm::vec3 SceneObject::Position() const {
    if (!parent) return localPosition;
    return glm::vec3(parent->WorldMatrix() * glm::vec4(localPosition, 1.f));
}

glm::quat SceneObject::Rotation() const { return parent ? parent->Rotation() * localRotation : localRotation; }

void SceneObject::SetPosition(const glm::vec3& world) {
    if (!parent) return SetLocalPosition(world);
    // With a parent at (10, 0, 0), unrotated and scaled by 2, world (14, 0, 0) becomes local (2,
    // 0, 0).
    SetLocalPosition(glm::vec3(glm::inverse(parent->WorldMatrix()) * glm::vec4(world, 1.f)));
}

void SceneObject::SetRotation(const glm::quat& world) {
    if (!parent) return SetLocalRotation(world);
    SetLocalRotation(glm::inverse(parent->Rotation()) * world);
}

Component* SceneObject::Attach(std::unique_ptr<Component> component, bool deferAwake) {
    // Set before Awake runs, so that Awake can already reach its object and the components
    // attached earlier.
    component->object = this;
    Component* raw = component.get();
    components.push_back(std::move(component));
    World::Current().Register(raw);
    if (!deferAwake) raw->Awake();
    return raw;
}

void SceneObject::Bind(const rx::Subscription& subscription) {
    // The lifetime has already been disposed, so a late subscription ends here; an object that is
    // only marked still accepts it.
    if (destroyed) {
        subscription.Dispose();
        return;
    }
    lifetime.Add(subscription);
}

void SceneObject::MarkForDestruction() {
    markedForDestruction = true;
    World::Current().QueueDestruction(this);
    // Children marked earlier are in the queue already; skipping them avoids queueing them twice.
    for (auto* child : children)
        if (!child->markedForDestruction) child->MarkForDestruction();
}

void SceneObject::RunDestruction() {
    if (destroyed) return;
    destroyed = true;
    // Subscriptions end first, so that no bound stream reaches a component after its OnDestroy.
    lifetime.Dispose();
    for (auto& component : components) component->OnDestroy();
    // Only a surviving parent needs its child list corrected.
    if (parent && !parent->destroyed) std::erase(parent->children, this);
}

}  // namespace engine
