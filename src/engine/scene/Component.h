#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/Reflect.h"
#include "rx/FrameScheduler.h"

namespace engine {

class SceneObject;

/// A piece of behaviour on a scene object. The engine calls, in the frame's order:
/// Awake when the component is added (from a scene, a template or code), Start in
/// the start step of its first frame on an active object while it is enabled, Update
/// every frame and LateUpdate after every frame while its object is active and it is
/// enabled, OnDestroy when its object is destroyed at the end of a frame. Components wire most behaviour as
/// stream chains in Start, bound to their object.
class Component : public Reflectable {
public:
    ~Component() override = default;

    SceneObject& GetGameObject() const { return *object; }
    SceneObject* Object() const { return object; }
    /// The registered type name ("HoleMovement").
    virtual const std::string& TypeName() const = 0;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    /// The object's activity in the hierarchy changed (physics leaves or rejoins the world).
    virtual void OnActiveChanged(bool /*activeInHierarchy*/) {}

    bool HasStarted() const { return started; }
    /// A disabled component waits to start and skips Update and LateUpdate; its streams run on
    /// (components that pace themselves with streams filter on IsEnabled). Authored as "enabled".
    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value) { enabled = value; }

private:
    friend class SceneObject;
    friend class World;
    friend class ObjectBuilder;
    SceneObject* object = nullptr;
    /// Names this component and each of its callbacks in the report of an error (World).
    using Origins = std::array<rx::FrameScheduler::Origin, 4>;
    std::unique_ptr<Origins> origins;
    bool started = false;
    bool enabled = true;
};

}  // namespace engine
