/*
 * Swings its object along local z by a sine of the time since Start, recomputed each frame from
 * the stored rest position so that no drift builds up.
 */
#include "game/pour/TargetSweep.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

namespace GameAssets::Scripts {

HOLE_REGISTER_COMPONENT(TargetSweep)

namespace {
constexpr double Tau = 6.283185307179586;
}

void TargetSweep::Reflect(engine::FieldVisitor& fields) {
    fields("amplitude", amplitude)("period", period);
    // The negated test also refuses NaN.
    if (!(period > 0)) throw std::invalid_argument("period: must be above 0");
}

void TargetSweep::Start() {
    home = Object()->LocalPosition();
    started = engine::Time::Now();
}

void TargetSweep::Update() {
    // Period 2, 5.5 s in: phase 0.75, so z is home minus amplitude.
    const double phase = std::fmod((engine::Time::Now() - started) / period, 1.0);
    Object()->SetLocalPosition(home + glm::vec3(0.f, 0.f, amplitude * static_cast<float>(std::sin(Tau * phase))));
}

}  // namespace GameAssets::Scripts
