#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/physics/bullet/CharacterProbe.h"

namespace engine {

class CharacterBody;

/// One move of a CharacterBody's capsule, by collide-and-slide through a probe: every sweep
/// stops a skin's width short of the surface it meets, and what is left of the move carries
/// on along that surface, for a few surfaces at most. Ground is a surface no steeper than
/// the slope limit, or the edge of a ledge no higher than a step whose top is such a surface.
/// Heights of ground are world y.
class CharacterMotion {
public:
    /// The capsule centred at `center`, with the body's fields (already checked).
    CharacterMotion(const CharacterProbe& probe, const CharacterBody& body, glm::vec3 center);

    glm::vec3 Center() const { return center; }

    /// Pushes the capsule out of the solids it overlaps (they moved into it, or it was put
    /// there) and away from those under half a skin's width from it, back to the full skin.
    void Recover();
    /// Moves by the horizontal `motion`, up walkable slopes and along walls. Standing on
    /// `ground` (its height) when a wall stops it, it tries the step: up by the step offset,
    /// along (a skin's width at least), and down again; kept when it lands on ground no more
    /// than the step offset above `ground` and got further.
    void Walk(glm::vec3 motion, std::optional<float> ground);
    /// Moves down by `drop` metres (up when negative), sliding down surfaces too steep to
    /// stand on; the height of the ground it lands on, if any.
    std::optional<float> Fall(float drop);
    /// For a character that was standing: down onto ground within the step offset below, so
    /// that it keeps to down steps and slopes; its height, or none, and left where it was.
    std::optional<float> StayOnGround();

private:
    using Contact = CharacterProbe::Contact;

    /// Moves by up to `length` along the unit `direction`, stopping a skin's width from the
    /// surface met; that surface (also when it lies within the skin past the end), if any.
    std::optional<Contact> Cast(glm::vec3 direction, float length);
    /// Collide-and-slide by `motion`: `along` turns each surface met into the plane to carry
    /// on along, or none to stop there.
    template <class Along>
    void Slide(glm::vec3 motion, Along along);
    /// Slide for a walk; true when a wall stopped some of it.
    bool SlideHorizontally(glm::vec3 motion);
    bool Walkable(glm::vec3 normal) const;
    /// The height of the ground `hit` (just met by the capsule where it is now) stands for,
    /// or none when it cannot be stood on.
    std::optional<float> GroundAt(const Contact& hit) const;

    const CharacterProbe& probe;
    const CharacterBody& body;
    glm::vec3 center;
    float minGroundNormalY;
};

}  // namespace engine
