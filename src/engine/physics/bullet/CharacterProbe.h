#pragma once

#include <memory>
#include <optional>

#include <glm/glm.hpp>

class btCapsuleShape;

namespace engine {

class SceneObject;
class Simulation;

/// What a CharacterBody asks of the simulation: its upright capsule swept through it or
/// tested in place, and rays, against the solids where they are now. Triggers and the
/// colliders on the character's own object are passed through.
class CharacterProbe {
public:
    /// A surface met.
    struct Contact {
        float distance;    ///< Metres along the sweep or ray; for an overlap, how deep.
        glm::vec3 normal;  ///< Unit, out of the surface, towards the capsule or the ray's start.
        glm::vec3 point;   ///< World, on the surface.
    };

    /// A capsule of `radius` and `height` (end to end) that passes through `self`'s
    /// colliders. Takes the scene's changes first (moved objects, edited fields).
    CharacterProbe(Simulation& simulation, const SceneObject& self, float radius, float height);
    ~CharacterProbe();
    CharacterProbe(const CharacterProbe&) = delete;
    CharacterProbe& operator=(const CharacterProbe&) = delete;

    /// The first solid met by the capsule centred at `from` moving by `motion`, or none.
    /// A surface that the move runs along or away from does not count: the capsule may
    /// leave what it touches.
    std::optional<Contact> Sweep(glm::vec3 from, glm::vec3 motion) const;
    /// The first solid surface met by the ray from `from` to `from + motion`, or none.
    std::optional<Contact> Ray(glm::vec3 from, glm::vec3 motion) const;
    /// The deepest overlap with a solid of the capsule centred at `center` grown by `margin`
    /// all round, or none.
    std::optional<Contact> DeepestOverlap(glm::vec3 center, float margin) const;

private:
    Simulation& simulation;
    const SceneObject& self;
    std::unique_ptr<btCapsuleShape> capsule;
};

}  // namespace engine
