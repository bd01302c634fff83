#pragma once

#include <glm/glm.hpp>

#include "engine/scene/ComponentRegistry.h"

namespace GameAssets::Scripts {

/// Sweeps its object to and fro along its local z axis, `amplitude` either side of where
/// it stood when it started, one sweep there and back every `period` seconds (a sine on
/// the frame clock, from its first frame). On the thrower's target marker it spreads the
/// throws of one hold over the truck's length, so that they do not pile up on one spot.
class TargetSweep : public engine::Component {
    HOLE_COMPONENT(TargetSweep)
public:
    /// World units.
    float amplitude = 1;
    /// Seconds; above 0.
    float period = 1;

    void Start() override;
    void Update() override;
    void Reflect(engine::FieldVisitor& fields) override;

private:
    glm::vec3 home{0.f};
    double started = 0;
};

}  // namespace GameAssets::Scripts
