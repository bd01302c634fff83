/*
 * Measures a level against its authored goal. Start sets up two subscriptions: one totals the
 * worth lying on the field whenever the Collect phase begins, the other adds up each swallowed
 * item from the event bus. Result turns these counters into a share or a count, Stars compares
 * that with the thresholds, and NextStar, Passed and Grade build on Stars. Nothing is cached, so
 * each call reflects the counters at that moment.
 */
#include "game/flow/LevelGoal.h"

#include <memory>
#include <stdexcept>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "framework/EventBus.h"
#include "framework/ServiceLocator.h"
#include "game/collect/CollectableItem.h"
#include "game/flow/GameEventRecords.h"
#include "game/flow/GamePhaseManager.h"

namespace GameAssets::Scripts {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

HOLE_REGISTER_COMPONENT(LevelGoal)

std::string ToString(GoalTarget target) {
    switch (target) {
        case GoalTarget::None: return "none";
        case GoalTarget::Worth: return "worth";
        case GoalTarget::Items: return "items";
    }
    return "none";
}

void LevelGoal::Reflect(engine::FieldVisitor& fields) {
    static const engine::EnumNames targets{{{"none", static_cast<int>(GoalTarget::None)},
                                            {"worth", static_cast<int>(GoalTarget::Worth)},
                                            {"items", static_cast<int>(GoalTarget::Items)}}};
    fields.Enum("target", target, targets);
    fields("oneStar", oneStar)("twoStars", twoStars)("threeStars", threeStars);
    // Stars and NextStar rely on this order. Equal thresholds are allowed, and a oneStar of 0
    // passes a level with nothing swallowed.
    if (oneStar < 0 || twoStars < oneStar || threeStars < twoStars)
        throw std::invalid_argument("oneStar, twoStars, threeStars: must be 0 or more and not descending");
    // Checking the highest threshold is enough, since the other two cannot exceed it. The target
    // has to be read before this test.
    if (target == GoalTarget::Worth && threeStars > 1)
        throw std::invalid_argument("threeStars: a share of the worth is at most 1");
}

void LevelGoal::Start() {
    CountSwallowableWorth();
    CountSwallowedItems();
}

void LevelGoal::CountSwallowableWorth() {
    // The field is counted when play begins: the spawners have laid out their items by then.
    ServiceLocator::GetService<GamePhaseManager>()
        ->ObservePhase()
        .Filter([](Phase phase) { return phase == Phase::Collect; })
        .Subscribe([this](Phase) {
            // Starts from zero on each Collect, so a repeated phase does not add the field's worth
            // twice.
            worthOnField = 0;
            auto& scenes = engine::World::Current().Scenes();
            for (int i = 0; i < scenes.SceneCount(); ++i)
                for (const auto& object : scenes.GetSceneAt(i)->Objects()) {
                    if (object->IsDestroyed()) continue;
                    const auto* item = object->GetComponent<CollectableItem>();
                    // Obstacles and items already collected add nothing to the total that the
                    // share is divided by.
                    if (item && !item->IsNonThrowable() && !item->Collected()) worthOnField += item->MoneyWorth();
                }
        })
        .AddTo(Object());
}

void LevelGoal::CountSwallowedItems() {
    ServiceLocator::GetService<EventBus>()
        ->AsObservable<ItemSwallowedEvent>()
        .Subscribe([this](const std::shared_ptr<const ItemSwallowedEvent>& swallowed) {
            ++itemsSwallowed;
            // An event without an item still raises the item count but adds no worth.
            if (swallowed->SwallowedItem) worthSwallowed += swallowed->SwallowedItem->MoneyWorth();
        })
        .AddTo(Object());
}

float LevelGoal::Result() const {
    switch (target) {
        case GoalTarget::None: return 0;
        case GoalTarget::Worth:
            // Both sides become floats because integer division would give 0 for 60 of 100 instead
            // of 0.6. An empty or worthless field gives 0 rather than a division by zero.
            return worthOnField > 0 ? static_cast<float>(worthSwallowed) / static_cast<float>(worthOnField) : 0.f;
        case GoalTarget::Items: return static_cast<float>(itemsSwallowed);
    }
    return 0;
}

int LevelGoal::Stars() const {
    if (!HasTarget()) return 0;
    const float result = Result();
    // A share is compared a hair generously: the sum of the worth may fall short of a
    // threshold of 1 by a float's rounding.
    const float slack = target == GoalTarget::Worth ? 1e-5f : 0.f;
    // Each threshold reached adds one. With 0.5, 0.5 and 0.8, a share of 0.5 earns two stars at
    // once, and NextStar then answers 0.8.
    return (result + slack >= oneStar) + (result + slack >= twoStars) + (result + slack >= threeStars);
}

std::optional<float> LevelGoal::NextStar() const {
    switch (Stars()) {
        // Zero stars can mean a missed first threshold or no target at all; only the former has a
        // next star.
        case 0: return HasTarget() ? std::optional<float>(oneStar) : std::nullopt;
        case 1: return twoStars;
        case 2: return threeStars;
        default: return std::nullopt;
    }
}

bool LevelGoal::Grade() const {
    if (HasTarget())
        ServiceLocator::GetService<EventBus>()->Raise(
            std::make_shared<LevelGradedEvent>(ToString(target), Result(), Stars(), Passed()));
    return Passed();
}

}  // namespace GameAssets::Scripts
