/*
 * Turns trigger contacts under the hole into swallowed items. A contact passes the tag, component
 * and not-yet-collected filters before Swallow handles it. A throwable item then raises the event
 * from which HoleLevel gains experience, and is stored under an object that also carries
 * ThrowableItems. Awake fetches the event bus and Start creates that store before subscribing,
 * since Swallow needs both.
 */
#include "game/collect/ItemSwallower.h"

#include <stdexcept>

#include "framework/ServiceLocator.h"
#include "game/collect/CollectableItem.h"
#include "game/collect/ThrowableItems.h"
#include "game/flow/GameEventRecords.h"

namespace GameAssets::Scripts {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

HOLE_REGISTER_COMPONENT(ItemSwallower)

void ItemSwallower::Reflect(engine::FieldVisitor& fields) {
    fields("_collider", _collider)("expFloatingText", expFloatingText)("floatingTextYOffset", floatingTextYOffset);
    fields("mergeSeconds", mergeSeconds);
    if (mergeSeconds < 0) throw std::invalid_argument("mergeSeconds: must be 0 or more");
}

void ItemSwallower::Awake() { eventBus = ServiceLocator::GetService<EventBus>(); }

void ItemSwallower::Start() {
    collectedItems = engine::SceneObject::Create("CollectedItems");
    collectedItems->AddComponent<ThrowableItems>();

    _collider->OnTriggerEnter()
        .Filter([](engine::Collider* other) { return other->Object()->CompareTag("CollectableItem"); })
        .Map([](engine::Collider* other) { return engine::Ref<CollectableItem>(other->Object()->GetComponent<CollectableItem>()); })
        .Filter([](const engine::Ref<CollectableItem>& item) { return item && !item->Collected(); })
        .Subscribe([this](const engine::Ref<CollectableItem>& item) { Swallow(*item); })
        .AddTo(Object());
}

void ItemSwallower::Swallow(CollectableItem& item) {
    // Marked first, so that a further contact, such as from a second collider on the same object,
    // is stopped by the filter and the item counts once.
    item.SetCollected(true);
    if (item.IsNonThrowable()) {
        // Leaves before the event, so it brings no experience, number or stored item.
        engine::SceneObject::Destroy(item.Object());
        return;
    }
    eventBus->Raise(std::make_shared<ItemSwallowedEvent>(&item, item.ExpWorth()));
    if (expFloatingText)
        expNumbers.Show(*expFloatingText, Object()->Position() + glm::vec3(0, floatingTextYOffset, 0), item.ExpWorth(), mergeSeconds);
    item.Object()->SetParent(collectedItems, true);
    item.Object()->SetActive(false);
}

}  // namespace GameAssets::Scripts
