#pragma once

#include <LinearMath/btTransform.h>
#include <glm/glm.hpp>

namespace engine {

class SceneObject;

/// The world pose of `object` (position and rotation; scale is the shapes' business).
btTransform PoseOf(const SceneObject& object);

/// The world scale of `object` per axis: the lengths of its world matrix axes.
glm::vec3 LossyScaleOf(const SceneObject& object);

}  // namespace engine
