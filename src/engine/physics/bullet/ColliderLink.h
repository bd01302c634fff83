#pragma once

#include <cstdint>
#include <functional>

#include "engine/scene/SceneObject.h"

class btCollisionObject;

namespace engine {

class Collider;
class Simulation;

/// The simulation state of one Collider, owned by the component. It registers with the
/// simulation for its whole life, under a creation number that orders every result.
/// It tells the simulation when its object moves, and when it is new.
/// Once the simulation is gone (Detach) it holds no Bullet object and does nothing.
class ColliderLink : public TransformWatcher {
public:
    ColliderLink(Simulation& simulation, Collider& collider);
    virtual ~ColliderLink();
    void TransformChanged() override;
    ColliderLink(const ColliderLink&) = delete;
    ColliderLink& operator=(const ColliderLink&) = delete;

    Collider& Component() const { return collider; }
    SceneObject& Object() const;
    std::uint64_t Sequence() const { return sequence; }
    /// In a simulation, with its object active in the hierarchy.
    bool Active() const { return simulation && active; }

    /// Brings Bullet up to date with the component's fields and its object's transform.
    virtual void Refresh() = 0;
    /// Takes only the component's fields: its object has not moved since the last refresh.
    virtual void RefreshFields() { Refresh(); }
    /// A part of a body's shape: the body refreshes it, just before itself.
    virtual bool PartOfBody() const { return false; }
    /// Calls `visit` with each collision object standing for this collider alone (none
    /// while it is a part of a body's shape).
    virtual void ForEachObject(const std::function<void(const btCollisionObject&)>& visit) const = 0;

    /// Joins or leaves the world with its object's activity in the hierarchy.
    void SetActive(bool activeInHierarchy);
    /// The simulation is going: drops every Bullet object and stays inert.
    void Detach();

protected:
    /// Noted as changed, during the Sync that takes the notes.
    bool InFull() const { return inFull; }
    /// Active() changed: join or leave the world.
    virtual void ActiveChanged() = 0;
    /// Drops every Bullet object.
    virtual void Release() = 0;

    Simulation* simulation;

private:
    friend class Simulation;
    Collider& collider;
    bool noted = false;  // in the simulation's list of changes
    bool inFull = false;  // noted: the Sync that takes the notes refreshes it in full
    std::uint64_t sequence;
    bool active;
};

}  // namespace engine
