#pragma once

#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UiRect.h"
#include "framework/extras/PlayerStorageItem.h"
#include "framework/extras/ReactiveNumbers.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

/// Lists the registry's PlayerTreasure on screen: from its first frame, one row copied from
/// the template under `container` for every resource held, in the treasure's order, and one
/// for every resource added later, at the end. Rows are never removed. It listens before it
/// lists, so every resource gets exactly one row.
class PlayerStorageView : public engine::Component {
    HOLE_COMPONENT(PlayerStorageView)
public:
    engine::AssetRef<engine::Template> dynamicPlayerStorageItemTemplate;
    engine::Ref<engine::UiRect> container;

    void Start() override;
    void Reflect(engine::FieldVisitor& fields) override;

private:
    void CreateItem(const ResourceSetup& setup, const rx::Observable<std::int32_t>& reactiveAmount);
    void CreateItemFor(const ICountableResource& resource);
};

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
