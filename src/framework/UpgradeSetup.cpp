/*
 * Applies an upgrade definition to a named float attribute and announces it on the event bus.
 * Validate rejects a zero dividend and an unknown property, which Apply would otherwise meet
 * later. Apply changes the attribute before raising the record that ObserveUpgradesOf narrows to
 * one definition. No purchase count is kept; progress is read back from the attribute.
 */
#include "framework/UpgradeSetup.h"

#include <stdexcept>

#include "engine/assets/LoadError.h"
#include "framework/EventBus.h"
#include "framework/ServiceLocator.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

HOLE_REGISTER_ASSET(UpgradeSetup)

float& UpgradeSetup::Attribute(IUpgradableAttributes& attributes) const {
    float* attribute = attributes.FindAttribute(property);
    if (!attribute) throw std::runtime_error("Invalid property: " + property);
    return *attribute;
}

void UpgradeSetup::Apply(IUpgradableAttributes& attributes) {
    float& attribute = Attribute(attributes);
    // Both casts matter: in integers 1 / 100 would be 0, here it is 0.01.
    const float step = static_cast<float>(increasePerUpgrade) / static_cast<float>(increaseDividend);
    attribute = attribute + step;
    // Raised last, so subscribers, called before Apply returns, read the new value.
    ServiceLocator::GetService<EventBus>()->Raise(std::make_shared<UpgradedEvent>(&attributes, this));
}

float UpgradeSetup::CurrentLevel(IUpgradableAttributes& attributes) const {
    // From 0, two applications of 5 / 100 give 0.1, reported as about 10.
    return Attribute(attributes) * static_cast<float>(increaseDividend);
}

void UpgradeSetup::Reflect(engine::FieldVisitor& fields) {
    fields("className", className)("property", property)("upgradeTextOnUI", upgradeTextOnUI);
    fields("increasePerUpgrade", increasePerUpgrade)("increaseDividend", increaseDividend)("cost", cost);
}

void UpgradeSetup::Validate() {
    if (increaseDividend == 0) throw engine::LoadError(Path(), "/increaseDividend", "must not be 0");
    const auto classes = UpgradableAttributesRegistry::Names();
    if (!className.empty() && !UpgradableAttributesRegistry::Has(className)) {
        std::string known;
        for (const auto& name : classes) known += (known.empty() ? "" : ", ") + name;
        throw engine::LoadError(Path(), "/className", "no upgradable attributes called \"" + className + "\" (known: " + known + ")");
    }
    // Without a class name, one registered record having the property is enough.
    for (const auto& name : className.empty() ? classes : std::vector<std::string>{className})
        if (UpgradableAttributesRegistry::Create(name)->FindAttribute(property)) return;
    throw engine::LoadError(Path(), "/property", "Invalid property: " + property);
}

rx::Observable<UpgradeSetup*> ObserveUpgradesOf(EventBus& bus, const UpgradeSetup* setup) {
    // The null test keeps other senders' records out even when setup is null.
    return bus.AsObservable<UpgradedEvent>()
        .Map([](const std::shared_ptr<const UpgradedEvent>& e) { return dynamic_cast<UpgradeSetup*>(e->Sender()); })
        .Filter([setup](UpgradeSetup* sender) { return sender && sender == setup; });
}

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
