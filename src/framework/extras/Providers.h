#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

/// Where a motor moves: a world-space direction, read every frame.
class DirectionProvider : public engine::Component {
public:
    virtual glm::vec3 Direction() const = 0;
};

/// How fast a motor moves, in world units per second.
class SpeedProvider : public engine::Component {
public:
    virtual float Speed() const = 0;
};

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
