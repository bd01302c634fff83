#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

/// Where the window's camera stands and looks. `rotation` turns the camera's forward,
/// +Z (the engine's convention, as SceneObject::Forward), to the viewing direction, with +Y up.
struct CameraPose {
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    /// Vertical field of view in degrees.
    float fieldOfView = 60.f;
    /// World units to keep in view across a portrait screen at `frameDistance` in front of
    /// the camera (the window pulls its view back for that); 0: the field of view alone frames.
    float frameWidth = 0.f;
    /// Distance from the camera to what it frames (its look-at target); 0 with none.
    float frameDistance = 0.f;
};

}  // namespace engine
