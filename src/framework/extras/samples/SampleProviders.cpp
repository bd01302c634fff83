/*
 * Registers three sample providers and works out the orbit tangent afresh from the object's
 * position at each call.
 */
#include "framework/extras/samples/SampleProviders.h"

#include "engine/scene/SceneObject.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

HOLE_REGISTER_COMPONENT(FixedDirectionProvider)
HOLE_REGISTER_COMPONENT(OrbitDirectionProvider)
HOLE_REGISTER_COMPONENT(FixedSpeedProvider)

glm::vec3 OrbitDirectionProvider::Direction() const {
    glm::vec3 outward = GetGameObject().Position() - center;
    outward.y = 0.f;
    // Normalizing a zero vector would give NaN; points straight above or below the centre end here
    // too.
    if (glm::dot(outward, outward) == 0.f) return glm::vec3(0.f);
    const glm::vec3 tangent = glm::normalize(glm::cross(glm::vec3(0.f, 1.f, 0.f), outward));
    return clockwise ? -tangent : tangent;
}

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
