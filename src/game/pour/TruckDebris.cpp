/*
 * Start gives every child piece a velocity and spin derived from its place and index, without
 * random numbers, and Update moves the pieces by hand each frame until their time is up.
 */
#include "game/pour/TruckDebris.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

namespace GameAssets::Scripts {

HOLE_REGISTER_COMPONENT(TruckDebris)

void TruckDebris::Start() {
    const glm::vec3 centre = Object()->Position();
    int i = 0;
    for (engine::SceneObject* piece : Object()->Children()) {
        glm::vec3 out = piece->Position() - centre;
        out.y = 0;
        // Pieces at the centre fly off to alternate sides rather than straight up.
        if (glm::length(out) < 1e-3f) out = glm::vec3(i % 2 == 0 ? 1.f : -1.f, 0.f, 0.3f);
        // The upward part varies by index: at speed 5 it is 4, 4.5 or 5.
        const glm::vec3 velocity = glm::normalize(out) * speed + glm::vec3(0.f, speed * (0.8f + 0.1f * static_cast<float>(i % 3)), 0.f);
        const glm::vec3 spin(3.f + static_cast<float>(i % 4), 2.f * static_cast<float>(i % 3) - 2.f, 1.5f);
        pieces.push_back(Piece{piece, velocity, spin, piece->LocalScale()});
        ++i;
    }
}

void TruckDebris::Update() {
    if (pieces.empty()) return;
    const float dt = engine::Time::DeltaTime();
    age += dt;
    // A lifetime of zero or less ends the flight on the first update.
    const float t = lifetime > 0 ? age / lifetime : 1.f;
    for (Piece& piece : pieces) {
        piece.velocity.y -= gravity * dt;
        piece.object->SetPosition(piece.object->Position() + piece.velocity * dt);
        piece.object->SetLocalRotation(piece.object->LocalRotation() * glm::quat(piece.spin * dt));
        // Whole for the first half of its flight, then shrinking to nothing.
        const float shrink = glm::clamp(2.f * (1.f - t), 0.f, 1.f);
        // Scaled from the size stored at the start, since shrinking the current size would
        // compound. At t = 0.75 the factor is 0.5.
        piece.object->SetLocalScale(piece.scale * shrink);
    }
    if (t >= 1.f) {
        for (Piece& piece : pieces) piece.object->SetActive(false);
        // With the list empty, later updates return at once.
        pieces.clear();
    }
}

}  // namespace GameAssets::Scripts
