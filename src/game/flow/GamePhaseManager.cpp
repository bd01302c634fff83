#include "game/flow/GamePhaseManager.h"

#include "framework/ServiceLocator.h"
#include "game/flow/UpgradableAttributes.h"
#include "rx/Sources.h"

namespace GameAssets::Scripts {

using TavixToolbox::Runtime::TavixToolboxAssembly::ServiceLocator;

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
    const float upgraded = curves->CollectPhaseTimeCurve.Evaluate(attributes->CollectPhaseTimeLevel);
    if (!levelCollectTime) return upgraded;
    return *levelCollectTime + (upgraded - curves->CollectPhaseTimeCurve.Evaluate(0.f));
}

void GamePhaseManager::StartCollectPhase() {
    currentPhase.SetValue(Phase::Collect);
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
}

void GamePhaseManager::EndLevel() {
    countdowns.Dispose();
    countdowns = rx::Subscription::Create();
    timeRemaining.SetValue(0.f);
    currentPhase.SetValue(Phase::PourEnded);
}

}  // namespace GameAssets::Scripts
