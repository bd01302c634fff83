#pragma once

#include <memory>

#include "engine/assets/Template.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "framework/EventBus.h"
#include "game/collect/FloatingNumberMerger.h"

namespace GameAssets::Scripts {

class CollectableItem;

/// Decides that an item has fallen into the hole: an uncollected item entering the
/// trigger under the opening is marked collected, announced with its experience,
/// greeted by a floating number and parked, inactive, under "CollectedItems" in the
/// order of swallowing. A non-throwable item is destroyed instead. Numbers shown within
/// `mergeSeconds` of each other add up in one floating number (FloatingNumberMerger).
class ItemSwallower : public engine::Component {
    HOLE_COMPONENT(ItemSwallower)
public:
    engine::Ref<engine::Collider> _collider;
    engine::AssetRef<engine::Template> expFloatingText;
    float floatingTextYOffset = 1;
    /// Seconds within which the next item's number adds to the last one's; 0: one number per item.
    float mergeSeconds = 0;

    void Awake() override;
    void Start() override;
    void Reflect(engine::FieldVisitor& fields) override;

private:
    void Swallow(CollectableItem& item);

    engine::SceneObject* collectedItems = nullptr;
    FloatingNumberMerger expNumbers;
    std::shared_ptr<TavixToolbox::Runtime::TavixToolboxAssembly::EventBus> eventBus;
};

}  // namespace GameAssets::Scripts
