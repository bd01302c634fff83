#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

/// The rotation that turns an object's forward (+z) along `direction` with its up toward
/// `up`. A zero direction gives no rotation; a direction along `up` takes +z as its up.
glm::quat LookRotation(const glm::vec3& direction, const glm::vec3& up = glm::vec3(0.f, 1.f, 0.f));

}  // namespace engine
