#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "session/InputScript.h"
#include "session/Options.h"
#include "session/Replay.h"
#include "session/Trace.h"

namespace engine {
class World;
class UiButton;
}

namespace session {

/// One run of the game, headless or in the window: the assets, the world and its
/// systems, the two start-up hooks around the start scene, the player's progress, the
/// input (a script, a replay or live commands, all through one ScriptPlayer), the
/// recording of the run and the trace. The window drives the same session and only adds
/// drawing and live input.
class Session {
public:
    /// Checks the outputs (CheckOutputPaths), opens the assets and checks every authored file
    /// the build list reaches, and reads the replay; throws engine::LoadError (or
    /// std::invalid_argument for the options, the script or the replay) on a fault. When
    /// another run keeps the same profile's progress, says so and keeps none.
    explicit Session(const Options& options);
    ~Session();

    /// Runs the start-up hooks and loads the start scene; the kept progress (or the
    /// replay's) is in the services before level 1 loads.
    void Start();
    /// Runs one frame of `dt` seconds (a replay runs its recorded frame time instead); throws
    /// std::runtime_error once the trace or the report could not be written.
    void Step(float dt);
    /// Whether the run is over: the script quit, the time given by --seconds has passed,
    /// or the replay's frames are all played.
    bool Finished() const;
    double Now() const;
    /// The world the session runs (the window draws it and adds its own systems).
    engine::World& World();
    /// Loads the current level again from any phase, as a fresh load of it, or the scene run
    /// on its own (the pause menu), in the next frame's input step (not while a replay plays).
    void RestartLevel();
    /// Loads the assets afresh from the files as they are now (live tuning) and restarts the
    /// level from its start; when a scene of the build list no longer checks, throws
    /// engine::LoadError and the level runs on with the assets it had.
    void ReloadAssets();
    /// The assets folder the session reads.
    const std::filesystem::path& AssetsFolder() const;
    /// Starts a new game in the next frame's input step: a fresh progress, kept progress
    /// cleared, level 1 loaded.
    void NewGame();
    /// Runs `command` in the next frame's input step (a live input source); dropped while a replay plays.
    void Push(ScriptCommand command);
    /// Whether the player's progress is kept between runs (--continue, --profile, --new-game).
    bool KeepsProgress() const;
    /// Whether a replay plays (live input must stay out of it).
    bool Replaying() const;
    /// Notes the window's steering keys' axes, which it feeds itself, for the recording.
    void RecordKeys(float horizontal, float vertical);
    /// The run so far as a replay.
    Replay Recording() const;
    /// The replay being played; null when none is.
    const Replay* Played() const;
    /// Writes the recording asked for by --record; false when it could not (told in one line on standard error).
    bool End();

    /// Clicks the button on the active object named `name` (the script), in the update step
    /// of this frame (of the next one between frames), after the starts: a button that starts
    /// in that frame hears it. The trace tells the result: "clicked" only when something heard it.
    void Click(const std::string& name);
    /// Clicks `button` (the window) as above, traced like a scripted click.
    void Click(engine::UiButton& button);
    /// Whether the run ends by itself (--seconds or a script); a played window runs until closed.
    bool HasEnd() const;
    /// The screen's size in pixels (the window's); scripted fingers touch its middle.
    void SetScreenSize(glm::ivec2 size);

    /// The default assets folder of this build.
    static std::string DefaultAssets();

private:
    struct Parts;
    void Run(const ScriptCommand& command);
    /// The update step's first part: the clicks of this frame, after the starts.
    void DispatchClicks();
    void HoldJoysticks();
    void HoldScriptedJoysticks();
    void CountLevels();
    void LoadSceneRunOnItsOwn();
    /// Locks the kept progress for this run; when another run holds it, says so and keeps nothing.
    void KeepProgressAlone();
    /// Throws std::runtime_error once the trace or the report could not be written (a run that lost its record fails).
    void CheckOutputs() const;
    glm::vec2 ScriptFingerPosition(int finger) const;
    std::string Press(engine::UiButton& button);
    std::unique_ptr<Parts> parts;
};

/// Runs a whole headless session; returns the process's exit status: 1 also when a
/// replay checked by --replay-check does not hold (told in one line), or when a
/// component callback threw (each error is logged; the first is told on standard error) or
/// an output could not be written; 128 + the signal when SIGINT or SIGTERM stopped it (the
/// outputs written all the same, the replay so far among them).
int RunHeadless(const Options& options);

/// Runs `run` and turns its failures into the exit status, each told in one line on
/// standard error: a bad authored file 2, any other error while running 1.
int ExitStatusOf(const std::function<int()>& run);

}  // namespace session
