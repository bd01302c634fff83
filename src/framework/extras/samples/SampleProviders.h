#pragma once

#include <glm/glm.hpp>

#include "engine/scene/ComponentRegistry.h"
#include "framework/extras/Providers.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

/// Always the authored direction.
class FixedDirectionProvider : public DirectionProvider {
    HOLE_COMPONENT(FixedDirectionProvider)
public:
    glm::vec3 direction{0.f, 0.f, 1.f};

    glm::vec3 Direction() const override { return direction; }
    void Reflect(engine::FieldVisitor& fields) override { fields("direction", direction); }
};

/// Along the horizontal circle around `center` through its object's position: the unit
/// direction up × (position − center), which points to −z on the +x side of the centre
/// (+z when `clockwise`); zero at the centre.
class OrbitDirectionProvider : public DirectionProvider {
    HOLE_COMPONENT(OrbitDirectionProvider)
public:
    glm::vec3 center{0.f};
    bool clockwise = false;

    glm::vec3 Direction() const override;
    void Reflect(engine::FieldVisitor& fields) override { fields("center", center)("clockwise", clockwise); }
};

/// Always the authored speed.
class FixedSpeedProvider : public SpeedProvider {
    HOLE_COMPONENT(FixedSpeedProvider)
public:
    float speed = 1.f;

    float Speed() const override { return speed; }
    void Reflect(engine::FieldVisitor& fields) override { fields("speed", speed); }
};

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
