#pragma once

#include <glm/glm.hpp>

namespace engine {
class SceneManager;
}

namespace session {

/// Hands the keyboard's axes to every FloatingJoystick of the loaded scenes
/// (FloatingJoystick::SetKeyboardAxes shapes them and ignores them while a finger steers).
/// It feeds while a steering key is held and once more, with the keys' zeros, after the
/// last one is let go; otherwise it stays silent so that the script's values stand.
class JoystickFeed {
public:
    /// Called once per frame in the input step with the keys held now.
    void Feed(engine::SceneManager& scenes, glm::vec2 axes, bool keysHeld);

private:
    bool keysWereHeld = false;
};

}  // namespace session
