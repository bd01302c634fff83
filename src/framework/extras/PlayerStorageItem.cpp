/*
 * Fills one storage row with a resource's name, icon and live amount. Setup does the filling,
 * called by whoever instantiated the row or, for a static row, by its own Awake, which finds the
 * setup and the amount stream from the resource's identifier. SetupToShow is the lookup that turns
 * an identifier into a setup.
 */
#include "framework/extras/PlayerStorageItem.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "framework/ServiceLocator.h"
#include "framework/extras/PlayerTreasure.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

HOLE_REGISTER_COMPONENT(DynamicPlayerStorageItem)
HOLE_REGISTER_COMPONENT(StaticPlayerStorageItem)

void DynamicPlayerStorageItem::Setup(const ResourceSetup& resourceSetup, const rx::Observable<std::int32_t>& reactiveAmount) {
    if (productName) productName->text = resourceSetup.UIName();
    reactiveAmount
        .Subscribe([this](std::int32_t amount) {
            // Tested at each amount, not once when subscribing, so a label that is null by then is
            // skipped.
            if (productAmount) productAmount->text = std::to_string(amount);
        })
        .AddTo(GetGameObject());
    if (resourceSetup.Icon() && icon) icon->sprite = resourceSetup.Icon();
}

void DynamicPlayerStorageItem::Reflect(engine::FieldVisitor& fields) {
    fields("productName", productName)("productAmount", productAmount)("icon", icon);
}

void StaticPlayerStorageItem::Awake() {
    try {
        auto treasure = ServiceLocator::GetService<PlayerTreasure>();
        const IdPtr id = ResourceId.Shared();
        // The setup is looked up first, so a resource that cannot be shown is logged and not added
        // to the treasure by this row.
        if (const ResourceSetup* setup = SetupToShow(id)) Setup(*setup, treasure->GetOrAdd(id)->ObserveAmount());
    } catch (const std::out_of_range& missing) {
        engine::Log::Error(missing.what());
    }
}

void StaticPlayerStorageItem::Reflect(engine::FieldVisitor& fields) {
    DynamicPlayerStorageItem::Reflect(fields);
    fields("ResourceId", ResourceId);
}

const ResourceSetup* SetupToShow(const IdPtr& id) {
    const ResourceSetup* setup = ResourceSetupRepository::Instance().GetById(id);
    if (!setup)
        engine::Log::Error("No resource setup in \"" + std::string(ResourceSetupRepository::Folder) + "\" shows the resource \"" +
                           (id ? id->Value() : std::string()) + "\"");
    return setup;
}

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
