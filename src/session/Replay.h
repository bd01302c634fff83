#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "session/InputScript.h"
#include "session/Progress.h"

namespace session {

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
    /// Reads the replay at `path`; throws std::invalid_argument "<file>:<line>: <problem>".
    static Replay Load(const std::string& path);
};

}  // namespace session
