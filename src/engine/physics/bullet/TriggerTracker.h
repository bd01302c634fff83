#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace engine {

class ColliderLink;
class Simulation;

/// The colliders inside each trigger, and the entries raised after a step. Triggers pair
/// with nothing during the step (no contact cost, no push); afterwards each one is tested
/// against the world with its real shape.
class TriggerTracker {
public:
    explicit TriggerTracker(Simulation& simulation) : simulation(simulation) {}

    /// Makes `collider` a trigger or not; a new trigger starts empty.
    void Set(ColliderLink& collider, bool isTrigger);
    /// Forgets the collider numbered `sequence`, as a trigger and inside every trigger, so
    /// that coming back is a new entry.
    void Forget(std::uint64_t sequence);
    /// Tests every trigger where its object is now, then raises the entries, trigger by
    /// trigger in creation order, each trigger's in creation order of the entering colliders.
    /// An entry whose trigger or collider an observer destroyed or deactivated meanwhile is dropped.
    void RaiseEntries();

private:
    struct Volume {
        ColliderLink* trigger;
        std::vector<std::uint64_t> inside;  // sorted
    };
    bool Counts(const ColliderLink& trigger, const ColliderLink& other) const;

    Simulation& simulation;
    std::map<std::uint64_t, Volume> volumes;  // by the trigger's creation number
};

}  // namespace engine
