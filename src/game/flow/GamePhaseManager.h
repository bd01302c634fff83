#pragma once

#include <optional>

#include "engine/core/Reflect.h"
#include "game/flow/Phase.h"
#include "rx/ReactiveProperty.h"
#include "rx/Subject.h"

namespace GameAssets::Scripts {

/// How a collect phase ends, authored in the configuration ("CollectPhase").
struct CollectPhaseSetup : engine::Reflectable {
    /// Also end the collect phase once nothing is left to swallow (no loose item but
    /// obstacles); off: the countdown alone ends it.
    bool endWhenFieldCleared = false;
    /// Seconds between the last swallow and that end, so the last item is seen to drop.
    float clearedDelay = 1;
    /// Coins paid for every second the countdown had left when the field was cleared.
    float bonusPerSecondSaved = 1;

    void Reflect(engine::FieldVisitor& fields) override;
};

/// Runs the phases of a level and the collect countdown, for the whole process.
class GamePhaseManager {
public:
    explicit GamePhaseManager(CollectPhaseSetup setup = {}) : setup(setup) {}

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
    /// at or below 0: one value into CollectPhaseEnded, then phase CollectEnded. With
    /// `endWhenFieldCleared`, `clearedDelay` seconds after no loose item is left the phase
    /// ends the same way, the countdown stops where it is, and the seconds it had left are
    /// paid into PlayerMoney (`bonusPerSecondSaved` each, rounded down) and told with a
    /// FieldClearedEvent, raised before the phase changes.
    void StartCollectPhase();
    void StartPourPhase() { currentPhase.SetValue(Phase::Pour); }
    void EndPourPhase() { currentPhase.SetValue(Phase::PourEnded); }
    /// Ends whatever runs, as between two levels: every countdown stops (without a value
    /// into CollectPhaseEnded), the time left becomes 0 and the phase PourEnded.
    void EndLevel();

    /// Signals the end of each countdown.
    rx::Subject<rx::Unit> CollectPhaseEnded;

private:
    void EndClearedCollectPhase();

    CollectPhaseSetup setup;
    rx::ReactiveProperty<Phase> currentPhase{Phase::PourEnded};
    rx::ReactiveProperty<float> timeRemaining{0.f};
    std::optional<float> levelCollectTime;
    /// The running countdowns' subscriptions, so that EndLevel can stop them.
    rx::Subscription countdowns = rx::Subscription::Create();
};

}  // namespace GameAssets::Scripts
