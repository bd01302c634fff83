#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"
#include "framework/IEvent.h"
#include "rx/Observable.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

/// A record of upgradable attributes: named, readable and writable 32-bit floats.
class IUpgradableAttributes {
public:
    virtual ~IUpgradableAttributes() = default;
    /// The attribute called exactly `name`, or null when the record has none.
    virtual float* FindAttribute(std::string_view name) = 0;
};

/// Records of upgradable attributes by the class name an upgrade setup gives ("GameAssets.Scripts.UpgradableAttributes"),
/// so that a setup's property is checked when the setup is loaded.
using UpgradableAttributesRegistry = engine::TypeRegistry<std::unique_ptr<IUpgradableAttributes>>;

/// Announces that an upgrade definition was applied; Sender is the definition.
struct UpgradedEvent : IEvent {
    UpgradedEvent(IUpgradableAttributes* upgradedAttributes, IEventSender* sender)
        : UpgradedAttributes(upgradedAttributes), sender(sender) {}
    IEventSender* Sender() const override { return sender; }
    IUpgradableAttributes* const UpgradedAttributes;

private:
    IEventSender* sender;
};

/// One purchasable upgrade: the attribute it raises, by how much per purchase and
/// its base price. The attribute holds a normalised rate: each Apply adds
/// increasePerUpgrade ÷ increaseDividend, and CurrentLevel reports the purchases.
/// When loaded, `property` must be an attribute of the record registered as `className`
/// (of some registered record when the class is not named) and the dividend not 0; any cost
/// is a price, a negative one too (buying pays the player).
class UpgradeSetup : public engine::Asset, public IEventSender {
    HOLE_ASSET(UpgradeSetup)
public:
    int IncreasePerUpgrade() const { return increasePerUpgrade; }
    int IncreaseDividend() const { return increaseDividend; }
    int Cost() const { return cost; }
    const std::string& Property() const { return property; }
    const std::string& UpgradeTextOnUI() const { return upgradeTextOnUI; }

    /// Raises the attribute `property` by one step, then raises an UpgradedEvent on the bus;
    /// throws std::runtime_error "Invalid property: <property>" when the record has no such attribute.
    virtual void Apply(IUpgradableAttributes& attributes);
    /// The attribute's value × increaseDividend; the same error as Apply.
    float CurrentLevel(IUpgradableAttributes& attributes) const;

    void Reflect(engine::FieldVisitor& fields) override;
    void Validate() override;

    std::string className;
    std::string property;
    std::string upgradeTextOnUI;
    int increasePerUpgrade = 1;
    /// The property is modified as its current value plus increasePerUpgrade divided by increaseDividend.
    int increaseDividend = 100;
    int cost = 0;

private:
    float& Attribute(IUpgradableAttributes& attributes) const;
};

class EventBus;

/// The applications of exactly `setup`: each UpgradedEvent on `bus` mapped to its sender
/// taken as an upgrade definition (none for other senders), kept when it is `setup`.
rx::Observable<UpgradeSetup*> ObserveUpgradesOf(EventBus& bus, const UpgradeSetup* setup);

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
