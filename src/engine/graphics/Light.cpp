/*
 * Derives the light's direction from its object's orientation on every call.
 */
#include "engine/graphics/Light.h"

#include "engine/scene/SceneObject.h"

namespace engine {

HOLE_REGISTER_COMPONENT(Light)

glm::vec3 Light::Direction() const { return glm::normalize(Object()->Forward()); }

}  // namespace engine
