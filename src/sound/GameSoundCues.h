#pragma once

#include <functional>
#include <limits>

#include "rx/Subscription.h"
#include "sound/SoundCue.h"

namespace engine {
class Scene;
class World;
}  // namespace engine

namespace sound {

/// Listens to the running game and says what should be heard, without playing anything
/// itself: a pop per swallowed item (pitched by its size), a chime per level-up of the
/// hole, a tick at each of the last five seconds of the collect countdown, a horn when
/// the collect phase ends, a whoosh per throw, a thud per item landing in a truck, a bang
/// per burst truck, coins when money is paid, a clink when money is spent, a click per
/// button pressed and a fanfare when a level is won.
///
/// Made after the session's start-up (the services are read then); follows the process's
/// services for its whole life and the buttons and holes of every scene loaded, now or
/// later. Cues are told synchronously, inside the game's own change that causes them.
class GameSoundCues {
public:
    using Sink = std::function<void(const CueEvent&)>;

    /// Starts listening to `world` and its services; `sink` receives every cue.
    GameSoundCues(engine::World& world, Sink sink);
    /// Stops listening.
    ~GameSoundCues();
    GameSoundCues(const GameSoundCues&) = delete;
    GameSoundCues& operator=(const GameSoundCues&) = delete;

    /// The pop's pitch variant for an item of `radius` world units: small items high.
    static int PopVariantFor(float radius);

private:
    void ObserveBus();
    void ObservePhases();
    void ObserveMoney();
    void ObserveThrows();
    void ObserveScene(engine::Scene& scene);
    void Tell(Cue cue, int variant = 0) const { sink(CueEvent{cue, variant}); }

    Sink sink;
    rx::Subscription subscriptions = rx::Subscription::Create();
    bool inCollect = false;
    bool inPour = false;
    float lastTimeRemaining = std::numeric_limits<float>::infinity();
};

}  // namespace sound
