/*
 * Turns an event from the bus into the short string that tests compare against. The event's
 * concrete type is found by trying one cast after another, and the types whose values matter to
 * tests add them to the text, such as a level or an amount of money.
 */
#include "game/GameFixture.h"

#include "framework/GameEvents.h"
#include "framework/UpgradeSetup.h"
#include "game/flow/GameEventRecords.h"

namespace testing_support {

std::string GameFixture::Describe(const TavixToolbox::Runtime::TavixToolboxAssembly::IEvent& e) {
    using namespace TavixToolbox::Runtime::TavixToolboxAssembly;
    using namespace GameAssets::Scripts;
    // The first cast that fits decides, so a type derived from another one in this chain has to be
    // tried before it.
    if (auto* after = dynamic_cast<const AfterGameStateChanged*>(&e))
        return "After " + ToString(after->OldState) + ">" + ToString(after->NewState);
    if (dynamic_cast<const BeforeGameStateChanged*>(&e)) return "Before";
    if (dynamic_cast<const BeforeInitializeEvent*>(&e)) return "BeforeInitialize";
    if (dynamic_cast<const AfterInitializeEvent*>(&e)) return "AfterInitialize";
    if (dynamic_cast<const UpgradedEvent*>(&e)) return "Upgraded";
    if (auto* swallowed = dynamic_cast<const ItemSwallowedEvent*>(&e)) return "Swallowed " + std::to_string(swallowed->ExperienceGained);
    if (auto* poured = dynamic_cast<const ItemPouredEvent*>(&e)) return "Poured " + std::to_string(poured->MoneyWorth);
    if (auto* used = dynamic_cast<const TruckUsedEvent*>(&e)) return used->Exploded ? "TruckUsed burst" : "TruckUsed";
    // The cast to int drops the fraction, so 79.9 reads as 79.
    if (auto* finished = dynamic_cast<const TruckPouringFinishedEvent*>(&e))
        return "TruckFinished " + std::to_string(static_cast<int>(finished->FilledPercent));
    if (dynamic_cast<const NewTruckRequestedEvent*>(&e)) return "NewTruck";
    if (dynamic_cast<const CameraPositionUpdatedEvent*>(&e)) return "CameraUpdated";
    if (dynamic_cast<const AllItemsThrowedEvent*>(&e)) return "AllThrown";
    if (auto* upgrade = dynamic_cast<const UpgradeEvent*>(&e))
        return "Upgrade " + upgrade->UpgradedAttribute + " " + std::to_string(upgrade->LevelAfterUpgrade);
    // An event with no case here still yields a record, so it counts in the number and order of
    // records.
    return "other";
}

}  // namespace testing_support
