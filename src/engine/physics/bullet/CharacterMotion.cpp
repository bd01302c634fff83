#include "engine/physics/bullet/CharacterMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/CharacterBody.h"

namespace engine {

namespace {

// Surfaces a move may slide along before the rest of it is dropped.
constexpr int MaxSlides = 4;
// Pushes out of overlapping solids before the move goes on regardless.
constexpr int MaxRecoveries = 4;
// Metres: shorter moves are no moves.
constexpr float Tiny = 1e-5f;
// The normals of flat faces come out a hair off vertical.
constexpr float NormalTolerance = 1e-4f;
// The shallowest approach (cosine between the move and the surface's normal) at which a
// cast keeps its skin along the normal.
constexpr float MinApproach = 0.1f;
// How far past the point touched the ground is looked at, in radii.
constexpr float GroundReach = 0.04f;

const glm::vec3 Up{0.f, 1.f, 0.f};

glm::vec3 Horizontal(glm::vec3 v) { return {v.x, 0.f, v.z}; }

}  // namespace

CharacterMotion::CharacterMotion(const CharacterProbe& probe, const CharacterBody& body, glm::vec3 center)
    : probe(probe), body(body), center(center), minGroundNormalY(std::cos(glm::radians(body.slopeLimit))) {}

void CharacterMotion::Recover() {
    // Slides along surfaces may leave them closer than the skin; only under half of it
    // is the full skin taken back, so that a capsule at rest is left alone.
    const float margin = 0.5f * body.skinWidth;
    for (int i = 0; i < MaxRecoveries; ++i) {
        const auto overlap = probe.DeepestOverlap(center, margin);
        if (!overlap) return;
        center += overlap->normal * (overlap->distance + margin);
    }
}

void CharacterMotion::Walk(glm::vec3 motion, std::optional<float> ground) {
    const glm::vec3 start = center;
    if (!SlideHorizontally(motion) || !ground || body.stepOffset <= 0.f) return;
    const glm::vec3 plain = center;
    center = start;
    Cast(Up, body.stepOffset);  // no higher than a ceiling lets it
    // A walk slower than a skin a move, stopped a skin from an edge high on the rounded
    // bottom, would come down beside it again.
    const float length = glm::length(motion), least = body.skinWidth;
    SlideHorizontally(length < least ? motion * (least / length) : motion);
    const auto landing = Fall(center.y - start.y);
    const glm::vec3 direction = glm::normalize(motion);
    const auto progress = [&](glm::vec3 at) { return glm::dot(at - start, direction); };
    // Coming down close by an edge, without touching it, leaves it inside the skin.
    Recover();
    const bool stepped =
        landing && *landing - *ground <= body.stepOffset + Tiny && progress(center) > progress(plain) + Tiny;
    if (!stepped) center = plain;
}

std::optional<float> CharacterMotion::Fall(float drop) {
    std::optional<float> ground;
    Slide(glm::vec3(0.f, -drop, 0.f), [&](const Contact& hit) -> std::optional<glm::vec3> {
        ground = GroundAt(hit);
        if (ground) return std::nullopt;
        return hit.normal;
    });
    return ground;
}

std::optional<float> CharacterMotion::StayOnGround() {
    const glm::vec3 start = center;
    const auto ground = Fall(body.stepOffset);
    if (!ground) center = start;
    return ground;
}

std::optional<CharacterMotion::Contact> CharacterMotion::Cast(glm::vec3 direction, float length) {
    const float skin = body.skinWidth;
    // Swept further, so that a surface left within the skin still counts as met.
    auto hit = probe.Sweep(center, direction * (length + skin / MinApproach));
    float travel = length;
    if (hit) {
        // A skin short of the surface along its normal, which a slanted approach (an edge
        // under the rounded bottom, a wall met at an angle) leaves further back. Met almost
        // edge-on, as a slide along what it touches is, that would stop it where it is: it
        // stops a skin short along the move instead.
        const float approach = -glm::dot(direction, hit->normal);
        const float stop = hit->distance - skin / (approach < MinApproach ? 1.f : approach);
        if (stop > length)
            hit.reset();
        else
            travel = std::max(stop, 0.f);
    }
    center += direction * travel;
    return hit;
}

template <class Along>
void CharacterMotion::Slide(glm::vec3 motion, Along along) {
    for (int i = 0; i < MaxSlides; ++i) {
        const float length = glm::length(motion);
        if (length < Tiny) return;
        const glm::vec3 before = center;
        const auto hit = Cast(motion / length, length);
        if (!hit) return;
        const std::optional<glm::vec3> plane = along(*hit);
        if (!plane) return;
        motion -= center - before;
        motion -= *plane * glm::dot(motion, *plane);
    }
}

bool CharacterMotion::SlideHorizontally(glm::vec3 motion) {
    bool blocked = false;
    Slide(motion, [&](const Contact& hit) -> std::optional<glm::vec3> {
        if (Walkable(hit.normal)) return hit.normal;
        blocked = true;
        // A wall, however tilted, turns the walk aside and never lifts it.
        const glm::vec3 across = Horizontal(hit.normal);
        return glm::length(across) > Tiny ? glm::normalize(across) : hit.normal;
    });
    return blocked;
}

bool CharacterMotion::Walkable(glm::vec3 normal) const { return normal.y >= minGroundNormalY - NormalTolerance; }

std::optional<float> CharacterMotion::GroundAt(const Contact& hit) const {
    if (hit.normal.y <= 0.f) return std::nullopt;
    // The rounded bottom meets a ledge's edge at a slant, however flat the ledge: a slanted
    // contact counts when it is no higher than a step above the lowest point.
    const float r = body.radius;
    if (!Walkable(hit.normal) && r * (1.f - hit.normal.y) > body.stepOffset) return std::nullopt;
    // Either way the surface just past the point touched decides, looked at straight down
    // from the capsule's middle: swept normals are a few degrees off on rounded edges.
    const glm::vec3 across = Horizontal(hit.normal);
    const float slant = glm::length(across);
    glm::vec3 from(hit.point.x, center.y, hit.point.z);
    if (slant > Tiny) from -= across / slant * (GroundReach * r);
    const auto surface = probe.Ray(from, -Up * (center.y - hit.point.y + GroundReach * r));
    if (!surface || !Walkable(surface->normal)) return std::nullopt;
    return from.y - surface->distance;
}

}  // namespace engine
