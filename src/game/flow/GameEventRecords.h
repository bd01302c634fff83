#pragma once

#include <string>

#include "framework/IEvent.h"

namespace GameAssets::Scripts {

class CollectableItem;

/// The game's own records. Each is made for one raise and never changed; none sets a sender.
struct GameEvent : TavixToolbox::Runtime::TavixToolboxAssembly::IEvent {
    TavixToolbox::Runtime::TavixToolboxAssembly::IEventSender* Sender() const override { return nullptr; }
};

/// The thrower has thrown the last item.
struct AllItemsThrowedEvent : GameEvent {};

/// The truck camera has arrived at a newly placed truck.
struct CameraPositionUpdatedEvent : GameEvent {};

/// Nothing was left to swallow: the collect phase ends before its countdown, which had
/// `SecondsSaved` left, and `Bonus` coins have been paid for them.
struct FieldClearedEvent : GameEvent {
    FieldClearedEvent(float secondsSaved, int bonus) : SecondsSaved(secondsSaved), Bonus(bonus) {}
    const float SecondsSaved;
    const int Bonus;
};

/// An item has landed in the current truck.
struct ItemPouredEvent : GameEvent {
    explicit ItemPouredEvent(int moneyWorth) : MoneyWorth(moneyWorth) {}
    int MoneyWorth;
};

/// The hole has swallowed an item that can be thrown later.
struct ItemSwallowedEvent : GameEvent {
    ItemSwallowedEvent(CollectableItem* swallowedItem, int experienceGained)
        : ExperienceGained(experienceGained), SwallowedItem(swallowedItem) {}
    const int ExperienceGained;
    CollectableItem* const SwallowedItem;
};

/// The current truck is done with; the next one is wanted.
struct NewTruckRequestedEvent : GameEvent {};

/// A truck reports its fill (0 to 100, above 100 when it burst).
struct TruckPouringFinishedEvent : GameEvent {
    explicit TruckPouringFinishedEvent(float percent) : FilledPercent(percent) {}
    const float FilledPercent;
};

/// A truck has been used: sent away by the thrower, or burst.
struct TruckUsedEvent : GameEvent {
    explicit TruckUsedEvent(bool exploded) : Exploded(exploded) {}
    const bool Exploded;
};

/// A level with a goal was finished: what it was measured in ("worth" or "items"), the
/// result (a share of the worth, or a count), the stars earned (0 … 3) and whether it passed.
struct LevelGradedEvent : GameEvent {
    LevelGradedEvent(std::string target, float result, int stars, bool passed)
        : Target(std::move(target)), Result(result), Stars(stars), Passed(passed) {}
    const std::string Target;
    const float Result;
    const int Stars;
    const bool Passed;
};

/// An upgrade was bought (one frame after the purchase), with the level after it.
struct UpgradeEvent : GameEvent {
    UpgradeEvent(std::string upgradedAttribute, int levelAfterUpgrade)
        : UpgradedAttribute(std::move(upgradedAttribute)), LevelAfterUpgrade(levelAfterUpgrade) {}
    std::string UpgradedAttribute;
    int LevelAfterUpgrade;
};

}  // namespace GameAssets::Scripts
