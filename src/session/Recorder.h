#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "rx/Subscription.h"
#include "session/Replay.h"

namespace engine {
class AssetDatabase;
class TouchInput;
}

namespace session {

/// Writes a run down as it goes, so that a Replay of it plays it again exactly: the start
/// (seed, screen, scene, device, progress), the length of every frame, every command as it
/// runs, and the fingers as `touch` raises them (whoever fed them: a script, a replay, the
/// window's mouse). Frames of equal length are kept as one run, so a run at a fixed step
/// keeps its frames in constant memory. It also keeps how each level ended and a checksum of
/// the state once a second, to tell later whether a replay still plays the same way.
class Recorder {
public:
    /// `now`: the frame-clock time, which stamps the fingers. `keep`: whether frames and input
    /// are kept; without, only the start is (a run nobody will ask for grows nothing).
    Recorder(engine::TouchInput& touch, std::function<double()> now, bool keep = true);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    /// What the run starts from (call at its start; the screen may change later by commands).
    void Start(unsigned long long seed, int screenWidth, int screenHeight, const std::string& scene, const std::string& device,
               const Progress& progress);
    /// Whether frames, input and outcome are kept.
    bool Keeps() const { return keep; }
    /// Whether Start has been called.
    bool Started() const { return started; }
    /// A frame of `dt` seconds begins.
    void Frame(float dt);
    /// The frame has run to frame-clock time `now`: the first frame of every second keeps `checksum()`.
    void Sample(double now, const std::function<std::uint64_t()>& checksum);
    /// A level was left so.
    void Level(const LevelOutcome& outcome) {
        if (keep) replay.outcome.push_back(outcome);
    }
    /// `command` ran at its time.
    void Command(const ScriptCommand& command) {
        if (keep) replay.input.Append(command);
    }
    /// What is kept so far: the runs of equal frame lengths and the commands (for checking that a
    /// long run holds no more than it needs).
    std::size_t FrameRuns() const { return frames.size(); }
    std::size_t Commands() const { return replay.input.Commands().size(); }

    /// The run so far, with the digests of this build and of the files of `assets` it used.
    Replay Snapshot(const engine::AssetDatabase& assets) const;

private:
    void Finger(ScriptCommand::Kind kind, int id, glm::vec2 position);

    struct FrameRun {
        float dt;
        std::uint32_t count;
    };

    std::function<double()> now;
    bool keep;
    Replay replay;
    std::vector<FrameRun> frames;
    std::size_t frameCount = 0;
    // The last whole second of frame clock that has its state kept.
    double sampledSecond = -1;
    bool started = false;
    std::vector<rx::Subscription> handlers;
};

}  // namespace session
