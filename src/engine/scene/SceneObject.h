#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "rx/Subscription.h"

namespace engine {

class Scene;

/// Told of every change of a scene object's world pose (its own transform or a parent's).
class TransformWatcher {
public:
    virtual void TransformChanged() = 0;

protected:
    ~TransformWatcher() = default;
};

/// An object of a scene: a name, a tag, a layer, a transform, a parent and ordered
/// children, an active flag, and components. Objects are owned by their scene;
/// destruction is deferred to the end of the frame, and the subscriptions bound to
/// the object end first. Until then the object reads as alive (see IsDestroyed).
/// Where an authored object came from: its file under the assets folder (a scene or a
/// template) and the JSON pointer of its entry there; both empty for objects made by code.
struct AuthoredOrigin {
    std::string file;
    std::string pointer;
};

class SceneObject : public rx::ILifetime, public std::enable_shared_from_this<SceneObject> {
public:
    /// Creates an empty object at the world origin in `scene` (the active scene when null).
    static SceneObject* Create(const std::string& name, Scene* scene = nullptr);
    /// Marks `object` and its children for destruction at the end of the frame.
    static void Destroy(SceneObject* object);

    SceneObject(std::string name, Scene* scene);
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    bool CompareTag(const std::string& value) const { return tag == value; }
    /// The file and place it was built from (live tuning saves edits there).
    const AuthoredOrigin& Origin() const { return origin; }
    /// Layer 0..31; the physics masks test `1 << layer`.
    int Layer() const { return layer; }
    void SetLayer(int value) { layer = value; }
    Scene* GetScene() const { return scene; }

    // Activation.
    bool ActiveSelf() const { return activeSelf; }
    /// Active itself and every parent active (remembered until an activity or parent changes anywhere).
    bool ActiveInHierarchy() const;
    /// Inactive objects neither start, update, nor take part in physics.
    void SetActive(bool active);

    // Hierarchy.
    SceneObject* Parent() const { return parent; }
    /// Re-parents (null: no parent) as the last child; keeps the world pose when asked.
    void SetParent(SceneObject* newParent, bool keepWorldPose = true);
    const std::vector<SceneObject*>& Children() const { return children; }
    /// The direct child named `childName`, or null.
    SceneObject* FindChild(const std::string& childName) const;

    // Transform. World values go through the parents.
    const glm::vec3& LocalPosition() const { return localPosition; }
    const glm::quat& LocalRotation() const { return localRotation; }
    const glm::vec3& LocalScale() const { return localScale; }
    void SetLocalPosition(const glm::vec3& value);
    void SetLocalRotation(const glm::quat& value);
    void SetLocalScale(const glm::vec3& value);
    glm::vec3 Position() const;
    glm::quat Rotation() const;
    void SetPosition(const glm::vec3& world);
    void SetRotation(const glm::quat& world);
    /// Local-to-world matrix.
    glm::mat4 WorldMatrix() const;
    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    /// Bumped on every change of this object's world pose: its own transform or a parent's.
    unsigned TransformVersion() const { return transformVersion; }
    /// `watcher` is told of every later change of the world pose, until Unwatch.
    void Watch(TransformWatcher* watcher) { watchers.push_back(watcher); }
    void Unwatch(TransformWatcher* watcher) { std::erase(watchers, watcher); }

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    /// Adds an already made component; Awake runs now unless `deferAwake`.
    Component* Attach(std::unique_ptr<Component> component, bool deferAwake = false);
    template <class T>
    T* GetComponent() const {
        for (auto& c : components)
            if (auto* match = dynamic_cast<T*>(c.get())) return match;
        return nullptr;
    }
    /// The first component of type `T` on this object or its children, depth first;
    /// inactive children are skipped unless `includeInactive`.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* own = GetComponent<T>()) return own;
        for (auto* child : children) {
            if (!includeInactive && !child->ActiveSelf()) continue;
            if (auto* found = child->template GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Lifetime. An object counts as destroyed from the end of the frame in which Destroy
    // was called, everywhere: until then IsDestroyed is false, a Ref reads it and lookups
    // find it. From the call on it takes no further part in the frame (no start, no
    // update, no clicks).
    /// Whether the object has been destroyed (at the end of the frame that asked for it).
    bool IsDestroyed() const { return destroyed; }
    /// Whether Destroy was called on it or on a parent; true from the call on.
    bool IsDestroyRequested() const { return destroyed || markedForDestruction; }
    void Bind(const rx::Subscription& subscription) override;

private:
    friend class Scene;
    friend class World;
    friend class ObjectBuilder;
    void MarkForDestruction();
    void NotifyActiveChanged(bool wasActive);
    /// An active flag or a parent changed somewhere: every remembered activity is stale.
    static void HierarchyChanged() { ++hierarchyVersion; }
    void TouchTransform();
    void RunDestruction();

    std::string name;
    std::string tag;
    AuthoredOrigin origin;
    int layer = 0;
    Scene* scene = nullptr;
    bool activeSelf = true;
    bool markedForDestruction = false;
    bool destroyed = false;
    SceneObject* parent = nullptr;
    std::vector<SceneObject*> children;
    glm::vec3 localPosition{0.f};
    glm::quat localRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 localScale{1.f};
    unsigned transformVersion = 0;
    static inline unsigned hierarchyVersion = 1;
    mutable unsigned activityVersion = 0;  // hierarchyVersion when `activeInHierarchy` was worked out
    mutable bool activeInHierarchy = true;
    std::vector<TransformWatcher*> watchers;  // before the components, which unwatch when they go
    std::vector<std::unique_ptr<Component>> components;
    rx::Subscription lifetime = rx::Subscription::Create();
};

template <class T>
Ref<T>::Ref(T* target) : target(target) {
    if (!target) return;
    if constexpr (std::is_base_of_v<SceneObject, T>) owner = target->weak_from_this();
    else owner = target->Object()->weak_from_this();
}

template <class T>
T* Ref<T>::Get() const {
    if (!target) return nullptr;
    auto alive = owner.lock();
    if (!alive || alive->IsDestroyed()) return nullptr;
    return target;
}

template <class T>
bool Ref<T>::Assign(SceneObject* object) {
    if constexpr (std::is_base_of_v<SceneObject, T>) {
        *this = Ref<T>(object);
        return true;
    } else {
        T* component = object ? object->GetComponent<T>() : nullptr;
        *this = Ref<T>(component);
        return component != nullptr;
    }
}

}  // namespace engine
