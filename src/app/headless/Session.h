#pragma once

#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "app/headless/InputScript.h"
#include "app/headless/Options.h"
#include "app/headless/Trace.h"

namespace engine {
class World;
}

namespace app {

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
    /// Loads the current level again (the pause menu).
    void RestartLevel();

    /// Clicks the button on the active object named `name`; returns the trace's result.
    std::string Click(const std::string& name);

    /// The default assets folder of this build.
    static std::string DefaultAssets();

private:
    struct Parts;
    void RunScript();
    static glm::vec2 ScriptFingerPosition(int finger);
    std::unique_ptr<Parts> parts;
};

/// Runs a whole headless session; returns the process's exit status.
int RunHeadless(const Options& options);

}  // namespace app
