#pragma once

namespace sound {

/// A moment of the game that is heard. The mixer maps each cue to its sound.
enum class Cue { Pop, LevelUp, Tick, TimesUp, Whoosh, Thud, Burst, Coins, Click, Purchase, LevelComplete };

/// How many pitches the swallow pop comes in: variant 0 is the highest (the smallest item).
constexpr int popPitches = 5;

/// One sound to play: the cue and, for the pop, its pitch variant.
struct CueEvent {
    Cue cue = Cue::Click;
    int variant = 0;
    friend bool operator==(const CueEvent&, const CueEvent&) = default;
};

}  // namespace sound
