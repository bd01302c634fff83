#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "rx/Subscription.h"
#include "session/Replay.h"

namespace engine {
class TouchInput;
}

namespace session {

/// Writes a run down as it goes, so that a Replay of it plays it again exactly: the start
/// (seed, screen, scene, device, progress), the length of every frame, every command as it
/// runs, and the fingers as `touch` raises them (whoever fed them: a script, a replay, the
/// window's mouse).
class Recorder {
public:
    /// `now`: the frame-clock time, which stamps the fingers.
    Recorder(engine::TouchInput& touch, std::function<double()> now);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    /// What the run starts from (call at its start; the screen may change later by commands).
    void Start(unsigned long long seed, int screenWidth, int screenHeight, const std::string& scene, const std::string& device,
               const Progress& progress);
    /// Whether Start has been called.
    bool Started() const { return started; }
    /// A frame of `dt` seconds begins.
    void Frame(float dt) { replay.frameTimes.push_back(dt); }
    /// `command` ran at its time.
    void Command(const ScriptCommand& command) { replay.input.Append(command); }

    /// The run so far, with the digests of this build and of the assets in `assets`.
    Replay Snapshot(const std::filesystem::path& assets) const;

private:
    void Finger(ScriptCommand::Kind kind, int id, glm::vec2 position);

    std::function<double()> now;
    Replay replay;
    bool started = false;
    std::vector<rx::Subscription> handlers;
};

}  // namespace session
