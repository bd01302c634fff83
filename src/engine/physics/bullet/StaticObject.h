#pragma once

#include <btBulletCollisionCommon.h>

namespace engine {

class ColliderLink;
class Simulation;

/// A collision object that does not simulate: a static collider, a trigger volume or a
/// tile of a ground mesh. It stays where it is put; moving it wakes the bodies around its
/// old and new place, so that none is left resting on air. Static objects sleep, so that
/// the bodies asleep on them cost nothing.
class StaticObject {
public:
    /// Tagged as `owner`'s, at `pose`; out of the world until SetInWorld.
    StaticObject(Simulation& simulation, ColliderLink& owner, btCollisionShape& shape, const btTransform& pose);
    ~StaticObject();
    StaticObject(const StaticObject&) = delete;
    StaticObject& operator=(const StaticObject&) = delete;

    btCollisionObject& Object() { return object; }
    const btCollisionObject& Object() const { return object; }

    void SetInWorld(bool inWorld);
    /// A trigger pairs with nothing in the step (the trigger pass tests it) and pushes nothing.
    void SetTrigger(bool trigger);
    /// Has Bullet correct the normals of contacts on internal edges (triangle meshes with edge data).
    void SmoothInternalEdges();
    void MoveTo(const btTransform& pose);
    /// Takes another shape (a resized collider), waking the bodies around both.
    void SetShape(btCollisionShape& shape);
    /// Takes the new bounds of its shape, rebuilt in place; the caller wakes what changed.
    void ShapeRebuilt();

private:
    /// Runs `change`, then wakes the bodies around the old and the new bounds.
    template <class Change>
    void WakingAround(Change change);
    void Bounds(btVector3& min, btVector3& max) const;

    Simulation& simulation;
    btCollisionObject object;
    bool inWorld = false;
    bool trigger = false;
};

}  // namespace engine
