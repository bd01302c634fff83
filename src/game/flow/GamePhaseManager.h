#pragma once

#include <optional>

#include "game/flow/Phase.h"
#include "rx/ReactiveProperty.h"
#include "rx/Subject.h"

namespace GameAssets::Scripts {

/// Runs the phases of a level and the collect countdown, for the whole process.
class GamePhaseManager {
public:
    /// Seconds left in the collect phase: the current value at once, then every change.
    rx::ReactiveProperty<float>& TimeRemaining() { return timeRemaining; }
    /// The phase: the current one at once, then every change.
    rx::Observable<Phase> ObservePhase() const { return currentPhase.AsObservable(); }
    Phase CurrentPhase() const { return currentPhase.Value(); }
    /// The full collect time at the current collect-time upgrade level (services read on every call):
    /// the curve's value, or with a level's own time, that time plus what the upgrades add on the curve.
    float GetMaxTime() const;
    /// The current level's own collect time at upgrade level 0, or none for the curve's.
    void SetLevelCollectTime(std::optional<float> seconds) { levelCollectTime = seconds; }

    /// Phase Collect, the time at its maximum, then a countdown by 0.1 every 0.1 s;
    /// at or below 0: one value into CollectPhaseEnded, then phase CollectEnded.
    void StartCollectPhase();
    void StartPourPhase() { currentPhase.SetValue(Phase::Pour); }
    void EndPourPhase() { currentPhase.SetValue(Phase::PourEnded); }
    /// Ends whatever runs, as between two levels: every countdown stops (without a value
    /// into CollectPhaseEnded), the time left becomes 0 and the phase PourEnded.
    void EndLevel();

    /// Signals the end of each countdown.
    rx::Subject<rx::Unit> CollectPhaseEnded;

private:
    rx::ReactiveProperty<Phase> currentPhase{Phase::PourEnded};
    rx::ReactiveProperty<float> timeRemaining{0.f};
    std::optional<float> levelCollectTime;
    /// The running countdowns' subscriptions, so that EndLevel can stop them.
    rx::Subscription countdowns = rx::Subscription::Create();
};

}  // namespace GameAssets::Scripts
