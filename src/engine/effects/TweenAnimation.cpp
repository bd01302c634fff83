#include "engine/effects/TweenAnimation.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Time.h"

namespace engine {

HOLE_REGISTER_COMPONENT(TweenAnimation)

namespace {
// Shake wobbles per loop along x and y: whole numbers end the loop at rest, odd and
// different ones keep the path from being a line and from resting at quarter loops.
constexpr float shakeWavesX = 7.f;
constexpr float shakeWavesY = 5.f;
}  // namespace

void TweenAnimation::Restart() {
    elapsed = 0;
    playing = true;
    restartedInFrame = Time::FrameCount();
}

void TweenAnimation::Start() {
    if (playOnStart) Restart();
}

void TweenAnimation::Update() {
    if (!playing || Time::FrameCount() <= restartedInFrame) return;
    elapsed += Time::DeltaTime();
    const double total = static_cast<double>(duration) * (loops == 0 ? 1 : loops);
    if (loops >= 0 && elapsed >= total - 1e-6) {
        playing = false;
        elapsed = 0;
    }
}

float TweenAnimation::LoopFraction() const {
    if (duration <= 0) return 0.f;
    return static_cast<float>(std::fmod(elapsed, static_cast<double>(duration)) / duration);
}

glm::vec3 TweenAnimation::Scale() const {
    if (kind != TweenAnimationKind::Pulse) return glm::vec3(1.f);
    return glm::vec3(1.f + amplitude * std::sin(glm::pi<float>() * LoopFraction()));
}

glm::vec3 TweenAnimation::Offset() const {
    if (kind != TweenAnimationKind::Shake) return glm::vec3(0.f);
    const float t = LoopFraction();
    const float reach = amplitude * (1.f - t);
    const float turn = glm::two_pi<float>() * t;
    return {reach * std::sin(shakeWavesX * turn), reach * std::sin(shakeWavesY * turn), 0.f};
}

void TweenAnimation::Reflect(FieldVisitor& fields) {
    fields.Enum("kind", kind, EnumNames{{{"pulse", int(TweenAnimationKind::Pulse)}, {"shake", int(TweenAnimationKind::Shake)}}});
    fields("duration", duration)("loops", loops)("amplitude", amplitude)("playOnStart", playOnStart);
}

}  // namespace engine
