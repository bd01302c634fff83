/*
 * Reads a scene object's world pose and scale separately, since Bullet's rigid transform has no
 * room for scale.
 */
#include "engine/physics/bullet/ObjectPose.h"

#include "engine/physics/bullet/Convert.h"
#include "engine/scene/SceneObject.h"

namespace engine {

btTransform PoseOf(const SceneObject& object) {
    return btTransform(ToBullet(glm::normalize(object.Rotation())), ToBullet(object.Position()));
}

// Lengths drop the sign, so a mirrored axis of scale -2 reads as 2.
glm::vec3 LossyScaleOf(const SceneObject& object) {
    const glm::mat4 m = object.WorldMatrix();
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

}  // namespace engine
