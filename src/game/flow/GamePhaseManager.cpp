/*
 * Drives a level's phases through two reactive properties, the phase and the time left. Starting a
 * collect phase sets both and then subscribes a ticker, a watcher for time running out and, if
 * configured, a watcher for an empty field. These subscriptions share one container, so ending
 * early or ending the level stops them together.
 */
#include "game/flow/GamePhaseManager.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Saturate.h"
#include "framework/EventBus.h"
#include "framework/ServiceLocator.h"
#include "game/collect/CollectableItem.h"
#include "game/flow/GameEventRecords.h"
#include "game/flow/PlayerMoney.h"
#include "game/flow/UpgradableAttributes.h"
#include "rx/Sources.h"

namespace GameAssets::Scripts {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

void CollectPhaseSetup::Reflect(engine::FieldVisitor& fields) {
    fields("endWhenFieldCleared", endWhenFieldCleared)("clearedDelay", clearedDelay)("bonusPerSecondSaved", bonusPerSecondSaved);
    if (clearedDelay < 0) throw std::invalid_argument("clearedDelay: must not be negative");
    if (bonusPerSecondSaved < 0) throw std::invalid_argument("bonusPerSecondSaved: must not be negative");
}

std::string ToString(Phase phase) {
    switch (phase) {
        case Phase::Collect: return "Collect";
        case Phase::CollectEnded: return "CollectEnded";
        case Phase::Pour: return "Pour";
        case Phase::PourEnded: return "PourEnded";
    }
    return "Phase(" + std::to_string(static_cast<int>(phase)) + ")";
}

float GamePhaseManager::GetMaxTime() const {
    auto curves = ServiceLocator::GetService<UpgradableAttributeCurves>();
    auto attributes = ServiceLocator::GetService<UpgradableAttributes>();
    // With a level time of 30 and a curve giving 20 at level 0 and 26 now, the result is 30 + (26
    // - 20) = 36.
    const float upgraded = curves->CollectPhaseTimeCurve.Evaluate(attributes->CollectPhaseTimeLevel);
    if (!levelCollectTime) return upgraded;
    return *levelCollectTime + (upgraded - curves->CollectPhaseTimeCurve.Evaluate(0.f));
}

void GamePhaseManager::StartCollectPhase() {
    currentPhase.SetValue(Phase::Collect);
    // The time must be set before the watcher below subscribes: it receives the current value at
    // once, and a leftover 0 would end the phase immediately.
    timeRemaining.SetValue(GetMaxTime());

    countdowns.Add(rx::Interval(0.1)
                       .TakeWhile([this](long) { return timeRemaining.Value() > 0; })
                       .Subscribe([this](long) { timeRemaining.SetValue(timeRemaining.Value() - 0.1f); }));

    countdowns.Add(timeRemaining.AsObservable()
                       .First([](float time) { return time <= 0; })
                       .Subscribe([this](float) {
                           CollectPhaseEnded.OnNext(rx::Unit{});
                           currentPhase.SetValue(Phase::CollectEnded);
                       }));

    if (!setup.endWhenFieldCleared) return;
    countdowns.Add(CollectableItem::LooseItemCountOnScene()
                       .AsObservable()
                       .First([](int loose) { return loose <= 0; })
                       .Delay(setup.clearedDelay)
                       .Subscribe([this](int) { EndClearedCollectPhase(); }));
}

void GamePhaseManager::EndClearedCollectPhase() {
    // The countdown may have run out during clearedDelay; the phase has then already ended and no
    // bonus is due.
    if (currentPhase.Value() != Phase::Collect) return;
    // The countdown stops where it is: what it had left is the bonus.
    countdowns.Dispose();
    // A fresh container is needed because the next StartCollectPhase adds its subscriptions to it.
    countdowns = rx::Subscription::Create();
    // The countdown's steps are tenths: its float's drift below them is not lost time.
    const float saved = std::max(0.f, std::round(timeRemaining.Value() * 10.f) / 10.f);
    // The small addend keeps a product just under a whole number from losing a coin: 0.7 s as a
    // float times 10 is about 6.9999999, which would floor to 6 instead of 7.
    const int bonus = engine::SaturatedInt(std::floor(static_cast<double>(saved) * setup.bonusPerSecondSaved + 1e-6));
    ServiceLocator::GetService<PlayerMoney>()->Add(bonus);
    ServiceLocator::GetService<EventBus>()->Raise(std::make_shared<FieldClearedEvent>(saved, bonus));
    CollectPhaseEnded.OnNext(rx::Unit{});
    currentPhase.SetValue(Phase::CollectEnded);
}

void GamePhaseManager::EndLevel() {
    // Stopping comes before zeroing the time, or the watcher would see 0, signal CollectPhaseEnded
    // and set CollectEnded.
    countdowns.Dispose();
    countdowns = rx::Subscription::Create();
    timeRemaining.SetValue(0.f);
    currentPhase.SetValue(Phase::PourEnded);
}

}  // namespace GameAssets::Scripts
