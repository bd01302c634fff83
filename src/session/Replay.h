#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "session/InputScript.h"
#include "session/Progress.h"

namespace session {

/// What a replay's header may name, known from the assets it will run on.
struct ReplayLimits {
    /// The level scenes: a progress's LevelIndex lies in 1 … levels.
    int levels = std::numeric_limits<int>::max();
    /// Whether the scene NAME (scenes/NAME.json) exists; any name when empty.
    std::function<bool(const std::string&)> sceneExists;
};

/// How one level of the run ended, as --summary tells it.
struct LevelOutcome {
    int level = 1;  ///< the level's number as the player sees it
    int swallowed = 0;
    int landed = 0;
    int worth = 0;  ///< the money worth of what landed
    int money = 0;  ///< the player's money when the level was left
    int stars = -1;  ///< -1 for a level without a goal
    bool failed = false;
    bool operator==(const LevelOutcome&) const = default;
};

/// A checksum of the game's state after frame `frame` (counted from 1), taken once a second.
struct StateCheck {
    std::size_t frame = 0;
    std::uint64_t checksum = 0;
    bool operator==(const StateCheck&) const = default;
};

/// An assets file the run read, and a digest of its contents.
struct AssetFile {
    std::string path;
    std::string digest;
    bool operator==(const AssetFile&) const = default;
};

/// Everything needed to play a run again exactly: what it ran on (the build, the assets,
/// the seed, the screen, the scene, the simulated device), the progress it started from,
/// the length of every frame and its input; and, to tell whether it still plays so, how each
/// level ended and a checksum of the state every second. The file is text: header lines,
/// then the line "input" and the input in the input-script form, so that a person can read
/// and edit it.
///
///   hole-replay 1
///   build 3f0c…  ·  seed 1  ·  screen 1280 720  ·  [scene NAME]  ·  [device NAME]
///   asset scenes/Level1.json 9d2e…  (one a file the run read; older replays: assets DIGEST of the whole folder)
///   progress NAME VALUE            (one a field)
///   frames 0.016666668*120 0.017 …  (seconds; V*N is N frames of V)
///   outcome 1 swallowed 40 landed 38 worth 310 money 120 stars 3 failed 0   (one a level left)
///   states 60:3f0c… 121:9d2e… …    (FRAME:CHECKSUM, one a second)
///   input
///   at 0.5 click PlayButton
///
/// The outcome, the states and the asset lines are optional: a replay without them plays, and
/// what it cannot tell is said when it is checked.
class Replay {
public:
    /// The most a replay file may hold: hours of play.
    static constexpr std::size_t MaxFileBytes = std::size_t{64} << 20;
    /// The most assets files a replay may name, and the longest path of one.
    static constexpr std::size_t MaxAssetFiles = 100'000;
    static constexpr std::size_t MaxAssetPath = 512;
    /// The most levels an outcome may list (each left level is one line).
    static constexpr std::size_t MaxLevels = 1'000'000;
    /// The most frames a replay may hold in all (about 23 hours at 60 frames a second):
    /// a few bytes of `V*N` cannot ask for more memory or play time than that.
    static constexpr std::size_t MaxFrames = 5'000'000;

    std::string build;
    /// A digest of the whole assets folder (older replays); empty when `assetFiles` names the files.
    std::string assets;
    std::vector<AssetFile> assetFiles;
    unsigned long long seed = 1;
    int screenWidth = 0;
    int screenHeight = 0;
    std::string scene;
    std::string device;
    Progress progress;
    std::vector<float> frameTimes;
    InputScript input;
    std::vector<LevelOutcome> outcome;
    std::vector<StateCheck> states;

    /// The replay as text.
    std::string Text() const;
    /// Writes the replay to `path` (through a temporary file); false when it cannot.
    bool Save(const std::string& path) const;
    /// Reads the replay `text` of the file `path`; throws std::invalid_argument "<file>:<line>: <problem>"
    /// for anything it cannot play: a malformed line, a value out of its range, frames past MaxFrames,
    /// a scene or device that is not one, a bad outcome, state or asset line, a bad input command.
    static Replay Parse(const std::string& text, const std::string& path, const ReplayLimits& limits = {});
    /// Reads the replay at `path` as Parse does.
    static Replay Load(const std::string& path, const ReplayLimits& limits = {});
};

}  // namespace session
