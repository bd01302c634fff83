/*
 * Play appends particles to one list and Update moves, ages and removes them, so bursts may
 * overlap. Both use the frame counter to hold new particles still until the next frame.
 */
#include "engine/effects/ParticleEffect.h"

#include <stdexcept>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

namespace engine {

HOLE_REGISTER_COMPONENT(ParticleEffect)

void ParticleEffect::Play() {
    ++playCount;
    lastPlayTime = Time::Now();
    const glm::vec3 origin = Object()->Position();
    for (int i = 0; i < count; ++i) {
        // Upward at least a little, so a burst on the ground is not half hidden by it.
        const glm::vec3 direction =
            glm::normalize(glm::vec3(Random::Range(-1.f, 1.f), Random::Range(0.3f, 1.f), Random::Range(-1.f, 1.f)));
        // The upward part of at least 0.3 also keeps the vector from being zero, which normalize
        // could not handle.
        particles.push_back({origin, direction * speed * Random::Range(0.6f, 1.f), 0.f, Time::FrameCount()});
    }
}

void ParticleEffect::Update() {
    const float dt = Time::DeltaTime();
    const long frame = Time::FrameCount();
    for (auto& particle : particles) {
        // Makes the result independent of whether Play ran before or after this update in the same
        // frame.
        if (particle.bornInFrame >= frame) continue;
        particle.position += particle.velocity * dt;
        particle.age += dt;
    }
    std::erase_if(particles, [this](const Particle& p) { return p.age >= lifetime - 1e-6f; });
}

void ParticleEffect::Reflect(FieldVisitor& fields) {
    fields("color", color)("count", count)("lifetime", lifetime)("speed", speed)("size", size);
    // Checked after the visit, so a count just read from a file is the one tested.
    if (count < 0 || count > MaxCount) throw std::invalid_argument("count: must be 0 to " + std::to_string(MaxCount));
}

}  // namespace engine
