/*
 * Each item enters the existence count, and the loose count if it qualifies, in Awake, and its own
 * flags record which, so leaving undoes just what was added. Collection and destruction both go
 * through LeaveLooseItems. Start subscribes to the phase stream, which destroys an uncollected
 * item at Pour.
 */
#include "game/collect/CollectableItem.h"

#include "engine/scene/SceneObject.h"
#include "framework/ServiceLocator.h"
#include "game/flow/GamePhaseManager.h"

namespace GameAssets::Scripts {

using TavixToolbox::Runtime::TavixToolboxAssembly::ServiceLocator;

HOLE_REGISTER_COMPONENT(CollectableItem)

namespace {
int itemCount = 0;
}

int CollectableItem::ItemCountOnScene() { return itemCount; }

rx::ReactiveProperty<int>& CollectableItem::CollectedItemCountOnScene() {
    static rx::ReactiveProperty<int> count{0};
    return count;
}

rx::ReactiveProperty<int>& CollectableItem::LooseItemCountOnScene() {
    static rx::ReactiveProperty<int> count{0};
    return count;
}

void CollectableItem::SetCollected(bool value) {
    collected = value;
    auto& count = CollectedItemCountOnScene();
    count.SetValue(count.Value() + 1);
    if (value) LeaveLooseItems();
}

void CollectableItem::Awake() {
    ++itemCount;
    counted = true;
    if (!isObstacle && !collected) {
        countedLoose = true;
        LooseItemCountOnScene().SetValue(LooseItemCountOnScene().Value() + 1);
    }
}

void CollectableItem::OnDestroy() {
    // An item destroyed before its Awake ran was never counted, so it must not lower the total.
    if (counted) --itemCount;
    LeaveLooseItems();
}

void CollectableItem::LeaveLooseItems() {
    // Makes leaving happen once: collecting takes 5 loose items to 4, and destroying that item
    // later keeps 4.
    if (!countedLoose) return;
    countedLoose = false;
    LooseItemCountOnScene().SetValue(LooseItemCountOnScene().Value() - 1);
}

void CollectableItem::Start() {
    gamePhaseManager = ServiceLocator::GetService<GamePhaseManager>();
    gamePhaseManager->ObservePhase()
        .Filter([this](Phase phase) { return phase == Phase::Pour && !collected; })
        .Subscribe([this](Phase) { engine::SceneObject::Destroy(Object()); })
        .AddTo(Object());
}

void CollectableItem::Reflect(engine::FieldVisitor& fields) {
    fields("expWorth", expWorth)("moneyWorth", moneyWorth)("isNonThrowable", isNonThrowable)("isObstacle", isObstacle);
}

}  // namespace GameAssets::Scripts
