#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "framework/extras/ResourceSetup.h"
#include "rx/Observable.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

/// One row of a storage list: a resource's display name, icon and live amount.
class DynamicPlayerStorageItem : public engine::Component {
    HOLE_COMPONENT(DynamicPlayerStorageItem)
public:
    engine::Ref<engine::TextLabel> productName;
    engine::Ref<engine::TextLabel> productAmount;
    engine::Ref<engine::UiImage> icon;

    /// Shows `resourceSetup`'s name and icon (a setup without an icon keeps the authored
    /// image) and every amount of `reactiveAmount`, from the current one on, while the row lives.
    void Setup(const ResourceSetup& resourceSetup, const rx::Observable<std::int32_t>& reactiveAmount);

    void Reflect(engine::FieldVisitor& fields) override;
};

/// A row placed in authored UI for one fixed resource. When created it shows the
/// resource of the registry's PlayerTreasure (adding it at 0 when not held yet); without
/// a treasure it stays as authored.
class StaticPlayerStorageItem : public DynamicPlayerStorageItem {
    HOLE_COMPONENT(StaticPlayerStorageItem)
public:
    IdRef ResourceId;

    void Awake() override;
    void Reflect(engine::FieldVisitor& fields) override;
};

/// The setup of `id` in the repository; logs an error and gives null when there is none.
const ResourceSetup* SetupToShow(const IdPtr& id);

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
