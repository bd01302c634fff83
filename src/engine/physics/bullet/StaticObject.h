#pragma once

#include <btBulletCollisionCommon.h>

namespace engine {

class ColliderLink;
class Simulation;

/// A collision object that does not simulate: a static collider, a trigger volume or a
/// tile of a ground mesh. It stays where it is put. Whenever it appears, leaves, moves or
/// changes shape it wakes the bodies around its old and new place, so that none is left
/// resting on air or sleeping inside it. Static objects sleep, so that the bodies asleep
/// on them cost nothing.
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
    /// Takes another shape (a resized collider).
    void SetShape(btCollisionShape& shape);
    /// Takes the new bounds of its shape, refitted in place; the caller wakes what changed
    /// (a ground tile wakes only over its moved triangles).
    void ShapeRebuilt();

private:
    void WakeAround();

    Simulation& simulation;
    btCollisionObject object;
    bool inWorld = false;
    bool trigger = false;
};

}  // namespace engine
