#pragma once

#include <memory>

#include "engine/scene/ComponentRegistry.h"
#include "rx/ReactiveProperty.h"

namespace GameAssets::Scripts {

class GamePhaseManager;

/// A loose item the hole can swallow: its experience and money worth, what has
/// happened to it, and two process-wide counters shared by the displays and the
/// thrower. An item still lying in the level when the pour phase begins removes itself.
class CollectableItem : public engine::Component {
    HOLE_COMPONENT(CollectableItem)
public:
    int ExpWorth() const { return expWorth; }
    int MoneyWorth() const { return moneyWorth; }
    bool IsNonThrowable() const { return isNonThrowable; }
    bool Collected() const { return collected; }
    /// Stores the flag and raises CollectedItemCountOnScene by one.
    void SetCollected(bool value);
    bool CollidedWithTruck() const { return collidedWithTruck; }
    void SetCollidedWithTruck(bool value) { collidedWithTruck = value; }

    /// Items in existence, all levels together.
    static int ItemCountOnScene();
    /// Collected items not yet thrown; never reset.
    static rx::ReactiveProperty<int>& CollectedItemCountOnScene();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& fields) override;

    int expWorth = 1;
    int moneyWorth = 1;
    bool isNonThrowable = false;

private:
    bool collected = false;
    bool collidedWithTruck = false;
    bool counted = false;
    std::shared_ptr<GamePhaseManager> gamePhaseManager;
};

}  // namespace GameAssets::Scripts
