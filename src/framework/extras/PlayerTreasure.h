#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "framework/IEvent.h"
#include "framework/extras/ReactiveNumbers.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

using ResourcePtr = std::shared_ptr<ICountableResource>;

/// The player's stock of resources, by identifier (identifiers compared by their own
/// equality). Resources are never removed; each new one is announced on the event bus.
class PlayerTreasure : public IEventSender {
public:
    using Factory = std::function<ResourcePtr()>;

    /// Calls `action` for every resource held now, in the order they were first added.
    void ForeachItem(const std::function<void(const ResourcePtr&)>& action) const;
    /// The resource under `id`; when there is none, `factory`'s is added and a
    /// ResourceAddedToTreasureEvent is raised on the registry's EventBus.
    ResourcePtr GetOrAdd(const IdPtr& id, const Factory& factory);
    /// GetOrAdd with a new Resource at 0.
    ResourcePtr GetOrAdd(const IdPtr& id);
    /// Adds `amount` (no floor: a negative amount may go below 0).
    void Add(const IdPtr& key, std::int32_t amount);
    /// Takes `amount` away, never below 0.
    void Remove(const IdPtr& key, std::int32_t amount);

private:
    std::unordered_map<IdPtr, ResourcePtr, IdHash, IdEquals> treasure;
    std::vector<ResourcePtr> order;
};

/// Raised when a resource first enters a treasure.
struct ResourceAddedToTreasureEvent : IEvent {
    ResourceAddedToTreasureEvent(PlayerTreasure* sender, ResourcePtr addedResource)
        : sender(sender), AddedResource(std::move(addedResource)) {}
    IEventSender* Sender() const override { return sender; }
    PlayerTreasure* sender;
    ResourcePtr AddedResource;
};

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
