/*
 * Moves progress between the persistency store and the running game's services. LoadKept reads the
 * store, Attach applies a Progress to the services and then subscribes to the events that call
 * Save, and Save gathers the values afresh through Current. The tracker keeps no copy of the
 * progress, so the services are the one source of truth while the game runs. The exception is a
 * level index that waits in pendingLevelIndex until the level sequence exists.
 */
#include "session/ProgressTracker.h"

#include <algorithm>
#include <iostream>
#include <memory>

#include "engine/core/Log.h"
#include "framework/EventBus.h"
#include "framework/Game.h"
#include "framework/GameEvents.h"
#include "framework/IndexProvider.h"
#include "framework/SceneBasedGameLevels.h"
#include "framework/ServiceLocator.h"
#include "framework/StoredSettingsPersistency.h"
#include "framework/UpgradeSetup.h"
#include "game/flow/AudioSettings.h"
#include "game/flow/FirstTimeHints.h"
#include "game/flow/PlayedLevels.h"
#include "game/flow/PlayerMoney.h"
#include "game/flow/UpgradableAttributes.h"

namespace session {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;
using namespace GameAssets::Scripts;

namespace {

void Tell(const std::string& line) { std::cerr << "hole: " << line << '\n'; }

// The cast gives null when the registered persistency is another implementation, so callers must
// test the result before use.
std::shared_ptr<StoredSettingsPersistency> Store() {
    return std::dynamic_pointer_cast<StoredSettingsPersistency>(ServiceLocator::GetService<IPersistency>());
}

// Replaces the sequence's index provider. The second bound passed is one past the last level: with
// 10 levels it is 11. Without a level sequence the call does nothing.
void UseLevelIndex(int index, int levels) {
    if (!ServiceLocator::HasService<SceneBasedGameLevels>()) return;
    ServiceLocator::GetService<SceneBasedGameLevels>()->SetIndexProvider(std::make_unique<CircularIndexProvider>(1, levels + 1, index));
}

}  // namespace

// Only reads: the services are untouched until the result is given to Attach.
Progress ProgressTracker::LoadKept(bool clear) const {
    const auto store = Store();
    if (!store) {
        Tell("the persistency service cannot read back; progress starts fresh");
        return {};
    }
    // The store tells what it could not read on the engine's log, which nobody prints yet this early.
    const auto told = engine::Log::Lines().Subscribe([](const engine::LogLine& line) {
        if (line.isError) Tell(line.text);
    });
    // Clearing comes before reading, so that Read finds no keys and returns the defaults.
    if (clear) Progress::Clear(*store);
    const Progress progress = Progress::Read(*store, levels, Tell);
    told.Dispose();
    // Save writes what the services hold at this moment, not the progress just read, and returns
    // at once when progress is not kept.
    if (clear) Save();
    return progress;
}

// Applies before subscribing, so the changes made by Apply itself trigger no save through these
// subscriptions. The handlers capture this, so the tracker must stay at its address until its
// destructor disposes them.
void ProgressTracker::Attach(const Progress& starting) {
    Apply(starting);
    // Without a bus the starting progress is still applied, but nothing is followed, the sound
    // settings included.
    if (!ServiceLocator::HasService<EventBus>()) return;
    auto bus = ServiceLocator::GetService<EventBus>();
    // Level 1 loads inside Game.Initialize, after the level sequence has been made.
    subscriptions.Add(bus->AsObservable<BeforeInitializeEvent>().Subscribe([this](const auto&) {
        // The pending index is used once and then reset, so a later BeforeInitializeEvent does not
        // throw the player back to the starting level.
        if (pendingLevelIndex) UseLevelIndex(*pendingLevelIndex, levels);
        pendingLevelIndex.reset();
    }));
    // Saving in the same frame as the win could still read the old level index and miss the last
    // payout.
    subscriptions.Add(bus->AsObservable<AfterGameStateChanged>()
                          .Filter([](const auto& change) { return change->NewState == GameState::Success; })
                          .DelayFrame(1)
                          .Subscribe([this](const auto&) { Save(); }));
    subscriptions.Add(bus->AsObservable<AfterGameStateChanged>()
                          .Filter([](const auto& change) { return change->NewState == GameState::LoadingLevel; })
                          .Subscribe([this](const auto&) { Save(); }));
    subscriptions.Add(bus->AsObservable<UpgradedEvent>().Subscribe([this](const auto&) { Save(); }));
    // The sound settings change in the pause menu, while the world stands still: kept at once.
    if (ServiceLocator::HasService<AudioSettings>()) {
        auto audio = ServiceLocator::GetService<AudioSettings>();
        // By Rx convention a property hands its current value to a new subscriber; Skip(1) passes
        // over that first value so that only later changes save.
        subscriptions.Add(audio->Volume.AsObservable().Skip(1).Subscribe([this](float) { Save(); }));
        subscriptions.Add(audio->Muted.AsObservable().Skip(1).Subscribe([this](bool) { Save(); }));
    }
}

// Each service is optional, and the part of the progress belonging to an absent one is passed
// over, except the level index, which is put aside.
void ProgressTracker::Apply(const Progress& progress) {
    if (ServiceLocator::HasService<PlayerMoney>()) {
        auto money = ServiceLocator::GetService<PlayerMoney>();
        // Money is changed by a difference: holding 30 with 100 wanted adds 70, and going back to
        // 0 from 30 adds -30.
        money->Add(progress.money - money->CurrentMoney());
    }
    if (ServiceLocator::HasService<UpgradableAttributes>()) {
        auto attributes = ServiceLocator::GetService<UpgradableAttributes>();
        attributes->HoleSpeedLevel = progress.holeSpeedLevel;
        attributes->HoleSizeLevel = progress.holeSizeLevel;
        attributes->CollectPhaseTimeLevel = progress.collectPhaseTimeLevel;
    }
    if (ServiceLocator::HasService<SceneBasedGameLevels>()) UseLevelIndex(progress.levelIndex, levels);
    else pendingLevelIndex = progress.levelIndex;
    if (ServiceLocator::HasService<PlayedLevels>()) {
        // LevelNumber is the level being played, one more than the levels won: 4 won gives 5. The
        // bound MaxLevelsPlayed keeps this addition within an int.
        ServiceLocator::GetService<PlayedLevels>()->LevelNumber.SetValue(progress.levelsPlayed + 1);
        ServiceLocator::GetService<PlayedLevels>()->SetStars(progress.stars);
    }
    // Hints once seen stay seen, also through a new game.
    if (ServiceLocator::HasService<FirstTimeHints>())
        for (const auto& hint : progress.hintsSeen) ServiceLocator::GetService<FirstTimeHints>()->MarkSeen(hint);
    if (ServiceLocator::HasService<AudioSettings>()) {
        auto audio = ServiceLocator::GetService<AudioSettings>();
        audio->Volume.SetValue(progress.volume);
        audio->Muted.SetValue(progress.muted != 0);
    }
}

// Fields whose service is absent keep the defaults of Progress, and Save would write those
// defaults to the store.
Progress ProgressTracker::Current() const {
    Progress progress;
    if (ServiceLocator::HasService<PlayerMoney>()) progress.money = ServiceLocator::GetService<PlayerMoney>()->CurrentMoney();
    if (ServiceLocator::HasService<UpgradableAttributes>()) {
        auto attributes = ServiceLocator::GetService<UpgradableAttributes>();
        progress.holeSpeedLevel = attributes->HoleSpeedLevel;
        progress.holeSizeLevel = attributes->HoleSizeLevel;
        progress.collectPhaseTimeLevel = attributes->CollectPhaseTimeLevel;
    }
    // Before the level sequence exists the pending index stands in, so a save that early keeps the
    // starting level. With none pending it is level 1.
    progress.levelIndex = ServiceLocator::HasService<SceneBasedGameLevels>()
                              ? ServiceLocator::GetService<SceneBasedGameLevels>()->CurrentSceneIndex()
                              : pendingLevelIndex.value_or(1);
    if (ServiceLocator::HasService<PlayedLevels>()) {
        // Held at the bound it is read back with, however long the game went on from there.
        progress.levelsPlayed = std::min(ServiceLocator::GetService<PlayedLevels>()->LevelNumber.Value() - 1, Progress::MaxLevelsPlayed);
        progress.stars = ServiceLocator::GetService<PlayedLevels>()->Stars();
    }
    if (ServiceLocator::HasService<FirstTimeHints>()) {
        const auto& seen = ServiceLocator::GetService<FirstTimeHints>()->Seen();
        progress.hintsSeen.assign(seen.begin(), seen.end());
    }
    if (ServiceLocator::HasService<AudioSettings>()) {
        auto audio = ServiceLocator::GetService<AudioSettings>();
        progress.volume = audio->Volume.Value();
        progress.muted = audio->Muted.Value() ? 1 : 0;
    }
    return progress;
}

void ProgressTracker::StartOver() {
    // The sound stays as the player set it.
    Progress fresh;
    // Read before Apply, which overwrites the volume and mute in the services.
    const Progress now = Current();
    fresh.volume = now.volume;
    fresh.muted = now.muted;
    // The fresh progress lists no hints and Apply only marks hints as seen, so those already seen
    // stay and are saved again below.
    Apply(fresh);
    Save();
}

// Write fills the store and store->Save() then makes it last. A failure of that second step is
// caught, so the game goes on and the next trigger tries again.
void ProgressTracker::Save() const {
    if (!keep) return;
    const auto store = Store();
    if (!store) return;
    Current().Write(*store);
    try {
        store->Save();
        // Forgetting the last message lets the same failure be told again if it returns after a
        // successful save.
        unsaved.clear();
    } catch (const std::exception& problem) {
        // A folder that takes no files fails every save alike: it is said once, not at each one.
        const std::string line = std::string("progress not saved: ") + problem.what();
        if (line != unsaved) Tell(line);
        unsaved = line;
    }
}

}  // namespace session
