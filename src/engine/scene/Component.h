#pragma once

#include <array>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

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

    /// Which per-frame steps the type has, so that the frame visits only those who do.
    enum Steps : unsigned { NoSteps = 0, UpdateStep = 1, LateUpdateStep = 2, BothSteps = 3 };
    /// The steps this component's type overrides (HOLE_COMPONENT works them out; without
    /// it, both are called).
    virtual Steps FrameSteps() const { return BothSteps; }

    bool HasStarted() const { return started; }
    /// A disabled component waits to start and skips Update and LateUpdate; its streams run on
    /// (components that pace themselves with streams filter on IsEnabled). Authored as "enabled".
    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value) { enabled = value; }

protected:
    /// The steps that `T` overrides, for `self` of exactly that type (a subclass without
    /// HOLE_COMPONENT of its own may add steps of its own: it is visited for both).
    template <class T>
    static Steps StepsOf(const T* self) {
        if (typeid(*self) != typeid(T)) return BothSteps;
        using Plain = void (Component::*)();
        const bool update = !std::is_same_v<decltype(&T::Update), Plain>;
        const bool lateUpdate = !std::is_same_v<decltype(&T::LateUpdate), Plain>;
        return static_cast<Steps>((update ? UpdateStep : NoSteps) | (lateUpdate ? LateUpdateStep : NoSteps));
    }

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
