/*
 * Builds a list of rows from the player's resources, first those already held and then each newly
 * announced one. Start subscribes to the event bus and walks the treasure; both paths go through
 * CreateItemFor, which finds the display setup, and CreateItem, which copies the template and
 * hands the row its amount stream. A resource without a setup gets an error in the log and no row.
 */
#include "framework/extras/PlayerStorageView.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "framework/EventBus.h"
#include "framework/ServiceLocator.h"
#include "framework/extras/PlayerTreasure.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

HOLE_REGISTER_COMPONENT(PlayerStorageView)

void PlayerStorageView::Start() {
    if (!dynamicPlayerStorageItemTemplate || !container) {
        engine::Log::Error(GetGameObject().Name() + ": a storage view needs its row template and its container");
        return;
    }
    // A missing service stops the listing where it is asked for, as a failed start would.
    try {
        // If making a row adds a resource during the walk below, it arrives only through this
        // event, because ForeachItem walks a copy of the list.
        ServiceLocator::GetService<EventBus>()
            ->AsObservable<ResourceAddedToTreasureEvent>()
            .Subscribe([this](const std::shared_ptr<const ResourceAddedToTreasureEvent>& added) {
                CreateItemFor(*added->AddedResource);
            })
            .AddTo(GetGameObject());
        ServiceLocator::GetService<PlayerTreasure>()->ForeachItem([this](const ResourcePtr& held) { CreateItemFor(*held); });
    } catch (const std::out_of_range& missing) {
        engine::Log::Error(missing.what());
    }
}

void PlayerStorageView::CreateItemFor(const ICountableResource& resource) {
    if (const ResourceSetup* setup = SetupToShow(resource.Id())) CreateItem(*setup, resource.ObserveAmount());
}

void PlayerStorageView::CreateItem(const ResourceSetup& setup, const rx::Observable<std::int32_t>& reactiveAmount) {
    // Tested again because an event can arrive long after Start made its check.
    if (!container) return;
    engine::SceneObject* row = dynamicPlayerStorageItemTemplate->Instantiate(container->Object());
    if (auto* item = row->GetComponent<DynamicPlayerStorageItem>()) {
        item->Setup(setup, reactiveAmount);
        return;
    }
    // A copy that cannot show a resource is destroyed again, so a wrong template leaves no blank
    // rows behind.
    engine::Log::Error("The row template " + dynamicPlayerStorageItemTemplate->Path() + " has no DynamicPlayerStorageItem");
    engine::SceneObject::Destroy(row);
}

void PlayerStorageView::Reflect(engine::FieldVisitor& fields) {
    fields("dynamicPlayerStorageItemTemplate", dynamicPlayerStorageItemTemplate)("container", container);
}

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
