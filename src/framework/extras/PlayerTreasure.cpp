/*
 * Keeps resources in a map for lookup by identifier and in a vector for the order of adding, both
 * holding the same shared pointers. Add and Remove go through GetOrAdd, so naming an unknown
 * resource creates and announces it at 0 before its amount changes.
 */
#include "framework/extras/PlayerTreasure.h"

#include <algorithm>

#include "framework/EventBus.h"
#include "framework/ServiceLocator.h"
#include "framework/extras/Resource.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

void PlayerTreasure::ForeachItem(const std::function<void(const ResourcePtr&)>& action) const {
    // The resources held when the walk begins: one added meanwhile was announced on its own.
    const std::vector<ResourcePtr> held = order;
    for (const auto& resource : held) action(resource);
}

ResourcePtr PlayerTreasure::GetOrAdd(const IdPtr& id, const Factory& factory) {
    if (auto found = treasure.find(id); found != treasure.end()) return found->second;
    ResourcePtr resource = factory();
    // Both containers are filled before the event is raised, so a listener asking for the same
    // identifier gets this resource instead of creating a second.
    treasure.emplace(id, resource);
    order.push_back(resource);
    ServiceLocator::GetService<EventBus>()->Raise(std::make_shared<ResourceAddedToTreasureEvent>(this, resource));
    return resource;
}

ResourcePtr PlayerTreasure::GetOrAdd(const IdPtr& id) {
    return GetOrAdd(id, [&id] { return Resource::Create(id, 0); });
}

void PlayerTreasure::Add(const IdPtr& key, std::int32_t amount) { ResourceExtensions::Add(*GetOrAdd(key), amount); }

void PlayerTreasure::Remove(const IdPtr& key, std::int32_t amount) {
    const ResourcePtr resource = GetOrAdd(key);
    // Taking 8 from 5 gives max(0, -3), so 0 is set.
    resource->Set(std::max(0, resource->Current() - amount));
}

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
