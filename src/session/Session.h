#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "session/InputScript.h"
#include "session/Options.h"
#include "session/Trace.h"

namespace engine {
class World;
class UiButton;
}

namespace session {

/// One run of the game, headless or in the window: the assets, the world and its
/// systems, the two start-up hooks around the start scene, the input script and the
/// trace. The window drives the same session and only adds drawing and live input.
class Session {
public:
    /// Opens the assets and checks every authored file the build list reaches;
    /// throws engine::LoadError (or std::invalid_argument for the script) on a fault.
    explicit Session(const Options& options);
    ~Session();

    /// Runs the start-up hooks and loads the start scene.
    void Start();
    /// Runs one frame of `dt` seconds (the script's commands that are due first).
    void Step(float dt);
    /// Whether the run is over: the script quit, or the time given by --seconds has passed.
    bool Finished() const;
    double Now() const;
    /// The world the session runs (the window draws it and adds its own systems).
    engine::World& World();
    /// Loads the current level again, or the scene run on its own (the pause menu).
    void RestartLevel();

    /// Clicks the button on the active object named `name` (the script); returns the trace's result.
    std::string Click(const std::string& name);
    /// Clicks `button` (the window), traced like a scripted click.
    std::string Click(engine::UiButton& button);
    /// Whether the run ends by itself (--seconds or a script); a played window runs until closed.
    bool HasEnd() const;
    /// The screen's size in pixels (the window's); scripted fingers touch its middle.
    void SetScreenSize(glm::ivec2 size);

    /// The default assets folder of this build.
    static std::string DefaultAssets();

private:
    struct Parts;
    /// The input step: the script's due commands, then the bot's.
    void RunScript();
    /// Applies one command as a player's hand would, and traces it.
    void Apply(const ScriptCommand& command);
    void HoldJoystick();
    void CountLevels();
    void LoadSceneRunOnItsOwn();
    glm::vec2 ScriptFingerPosition(int finger) const;
    std::string Press(engine::UiButton& button);
    std::unique_ptr<Parts> parts;
};

/// Runs a whole headless session; returns the process's exit status.
int RunHeadless(const Options& options);

/// Runs `run` and turns its failures into the exit status, each told in one line on
/// standard error: a bad authored file 2, any other error while running 1.
int ExitStatusOf(const std::function<int()>& run);

}  // namespace session
