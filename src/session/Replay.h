#pragma once

#include <cstddef>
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

/// Everything needed to play a run again exactly: what it ran on (the build, the assets,
/// the seed, the screen, the scene, the simulated device), the progress it started from,
/// the length of every frame and its input. The file is text: header lines, then the line
/// "input" and the input in the input-script form, so that a person can read and edit it.
///
///   hole-replay 1
///   build 3f0c…  ·  assets 9d2e…  ·  seed 1  ·  screen 1280 720  ·  [scene NAME]  ·  [device NAME]
///   progress NAME VALUE            (one a field)
///   frames 0.016666668*120 0.017 …  (seconds; V*N is N frames of V)
///   input
///   at 0.5 click PlayButton
class Replay {
public:
    /// The most a replay file may hold: hours of play.
    static constexpr std::size_t MaxFileBytes = std::size_t{64} << 20;
    /// The most frames a replay may hold in all (about 23 hours at 60 frames a second):
    /// a few bytes of `V*N` cannot ask for more memory or play time than that.
    static constexpr std::size_t MaxFrames = 5'000'000;

    std::string build;
    std::string assets;
    unsigned long long seed = 1;
    int screenWidth = 0;
    int screenHeight = 0;
    std::string scene;
    std::string device;
    Progress progress;
    std::vector<float> frameTimes;
    InputScript input;

    /// The replay as text.
    std::string Text() const;
    /// Writes the replay to `path` (through a temporary file); false when it cannot.
    bool Save(const std::string& path) const;
    /// Reads the replay `text` of the file `path`; throws std::invalid_argument "<file>:<line>: <problem>"
    /// for anything it cannot play: a malformed line, a value out of its range, frames past MaxFrames,
    /// a scene or device that is not one, a bad input command.
    static Replay Parse(const std::string& text, const std::string& path, const ReplayLimits& limits = {});
    /// Reads the replay at `path` as Parse does.
    static Replay Load(const std::string& path, const ReplayLimits& limits = {});
};

}  // namespace session
