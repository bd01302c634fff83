#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/ComponentRegistry.h"

namespace engine {

/// One particle of a burst, in world space.
struct Particle {
    glm::vec3 position{0.f};
    /// World units per second.
    glm::vec3 velocity{0.f};
    /// Seconds since the burst.
    float age = 0.f;
    std::int64_t bornInFrame = 0;
};

/// A burst of particles from its object's world position, simulated here on the
/// CPU so that the window only draws Particles() (a quad of `size` in `color`, fading
/// as age nears `lifetime`). Each Play adds `count` particles flying outwards and
/// upwards at up to `speed`, in directions drawn from engine::Random (the same seed
/// gives the same burst). In the update of every frame after the one they were born
/// in, while the object is active, particles move by their velocity and age by the
/// frame's length; those that reach `lifetime` are removed.
class ParticleEffect : public Component {
    HOLE_COMPONENT(ParticleEffect)
public:
    glm::vec3 color{1.f};
    /// Most particles per play that a file may ask for.
    static constexpr int MaxCount = 1000;
    /// Particles per play, 0 to MaxCount.
    int count = 12;
    /// Seconds a particle lives.
    float lifetime = 0.6f;
    /// Largest launch speed, world units per second; each particle gets 60..100 % of it.
    float speed = 3.f;
    /// Width of a particle in world units.
    float size = 0.15f;

    /// Starts a burst now.
    void Play();
    /// Number of Play calls so far.
    int PlayCount() const { return playCount; }
    /// Frame time of the last Play, in seconds; −1 before the first.
    double LastPlayTime() const { return lastPlayTime; }
    /// The living particles, oldest first.
    const std::vector<Particle>& Particles() const { return particles; }

    void Update() override;
    void Reflect(FieldVisitor& fields) override;

private:
    int playCount = 0;
    double lastPlayTime = -1;
    std::vector<Particle> particles;
};

}  // namespace engine
