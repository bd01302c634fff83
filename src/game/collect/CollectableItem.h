#pragma once

#include <memory>

#include "engine/scene/ComponentRegistry.h"
#include "rx/ReactiveProperty.h"

namespace GameAssets::Scripts {

class GamePhaseManager;

/// A loose item the hole can swallow: its experience and money worth, what has
/// happened to it, and process-wide counters shared by the displays, the thrower and the
/// phase manager. An item still lying in the level when the pour phase begins removes
/// itself. An obstacle (a rock) is an item that is not meant to be swallowed: it lies in
/// the way and counts in none of the loose items.
class CollectableItem : public engine::Component {
    HOLE_COMPONENT(CollectableItem)
public:
    int ExpWorth() const { return expWorth; }
    int MoneyWorth() const { return moneyWorth; }
    bool IsNonThrowable() const { return isNonThrowable; }
    bool IsObstacle() const { return isObstacle; }
    bool Collected() const { return collected; }
    /// Stores the flag and raises CollectedItemCountOnScene by one.
    void SetCollected(bool value);
    bool CollidedWithTruck() const { return collidedWithTruck; }
    void SetCollidedWithTruck(bool value) { collidedWithTruck = value; }

    /// Items in existence, all levels together.
    static int ItemCountOnScene();
    /// Collected items not yet thrown; never reset.
    static rx::ReactiveProperty<int>& CollectedItemCountOnScene();
    /// Items that are not obstacles lying in the levels (created, neither collected nor destroyed).
    static rx::ReactiveProperty<int>& LooseItemCountOnScene();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& fields) override;

    int expWorth = 1;
    int moneyWorth = 1;
    bool isNonThrowable = false;
    bool isObstacle = false;

private:
    void LeaveLooseItems();

    bool collected = false;
    bool collidedWithTruck = false;
    bool counted = false;
    bool countedLoose = false;
    std::shared_ptr<GamePhaseManager> gamePhaseManager;
};

}  // namespace GameAssets::Scripts
