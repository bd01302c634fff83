/*
 * Finds which colliders have newly entered each trigger by comparing what touches it now with the
 * sorted list kept from the previous pass. The whole comparison is finished before the first
 * observer is called, and pairs are carried as sequence numbers, so observers may change the
 * colliders while entries are being raised.
 */
#include "engine/physics/bullet/TriggerTracker.h"

#include <algorithm>
#include <iterator>

#include "engine/physics/Collider.h"
#include "engine/physics/bullet/ColliderLink.h"
#include "engine/physics/bullet/Simulation.h"

namespace engine {

// Making a trigger of one that already is keeps its list, so colliders already inside do not enter
// again.
void TriggerTracker::Set(ColliderLink& collider, bool isTrigger) {
    if (isTrigger)
        volumes.try_emplace(collider.Sequence(), Volume{&collider, {}});
    else
        volumes.erase(collider.Sequence());
}

void TriggerTracker::Forget(std::uint64_t sequence) {
    volumes.erase(sequence);
    for (auto& [number, volume] : volumes) {
        // The binary search relies on inside being sorted, as RaiseEntries leaves it.
        auto at = std::lower_bound(volume.inside.begin(), volume.inside.end(), sequence);
        if (at != volume.inside.end() && *at == sequence) volume.inside.erase(at);
    }
}

void TriggerTracker::RaiseEntries() {
    // Triggers on moving bodies follow the poses just written back.
    std::vector<ColliderLink*> triggers;
    for (auto& [number, volume] : volumes) triggers.push_back(volume.trigger);
    for (auto* trigger : triggers) trigger->Refresh();

    std::vector<std::pair<std::uint64_t, std::uint64_t>> entries;
    for (auto& [number, volume] : volumes) {
        std::vector<std::uint64_t> now;
        ColliderLink* trigger = volume.trigger;  // a lambda may not capture a structured binding before C++20's fix (clang 14)
        trigger->ForEachObject([&](const btCollisionObject& object) {
            for (ColliderLink* other : simulation.Touching(object))
                if (Counts(*trigger, *other)) now.push_back(other->Sequence());
        });
        // A collider touching several of the trigger's objects is found more than once, and
        // set_difference needs sorted input. With 2 and 5 inside before and 2 and 7 now, only 7
        // enters; 5 drops out silently and can enter again later.
        std::sort(now.begin(), now.end());
        now.erase(std::unique(now.begin(), now.end()), now.end());
        std::vector<std::uint64_t> entered;
        std::set_difference(now.begin(), now.end(), volume.inside.begin(), volume.inside.end(),
                            std::back_inserter(entered));
        for (auto sequence : entered) entries.emplace_back(number, sequence);
        volume.inside = std::move(now);
    }
    // Observers may add, remove or deactivate colliders: each entry looks its pair up again.
    for (auto [triggerNumber, otherNumber] : entries) {
        ColliderLink* trigger = simulation.ColliderNumbered(triggerNumber);
        ColliderLink* other = simulation.ColliderNumbered(otherNumber);
        if (trigger && other && trigger->Active() && other->Active())
            trigger->Component().RaiseTriggerEnter(other->Component());
    }
}

// Colliders on the same object never count, and at least one of the two objects must have a body.
bool TriggerTracker::Counts(const ColliderLink& trigger, const ColliderLink& other) const {
    if (&trigger.Object() == &other.Object()) return false;
    return simulation.BodyOn(trigger.Object()) || simulation.BodyOn(other.Object());
}

}  // namespace engine
