#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/ComponentRegistry.h"

namespace GameAssets::Scripts {

/// The pieces of a burst truck back (the children of its object) flying apart: from the
/// frame the broken back first shows, each piece is thrown out from the object's centre
/// and up, tumbles under gravity, and after `lifetime` seconds has shrunk away and is
/// switched off.
class TruckDebris : public engine::Component {
    HOLE_COMPONENT(TruckDebris)
public:
    /// World units per second outwards and upwards.
    float speed = 5.f;
    float lifetime = 1.4f;
    /// World units per second squared, downwards.
    float gravity = 14.f;

    void Start() override;
    void Update() override;
    void Reflect(engine::FieldVisitor& fields) override { fields("speed", speed)("lifetime", lifetime)("gravity", gravity); }

private:
    struct Piece {
        engine::SceneObject* object;
        glm::vec3 velocity;
        glm::vec3 spin;
        glm::vec3 scale;
    };
    std::vector<Piece> pieces;
    float age = 0;
};

}  // namespace GameAssets::Scripts
