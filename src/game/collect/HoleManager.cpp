/*
 * Moves a chosen set of ground vertices with the hole. Start fills VerticesIndx and offSet as
 * parallel lists; each frame LateUpdate lets FollowHoleSize settle placedSize, then rebuilds those
 * vertices from the hole's position. Offsets stay as first measured and are scaled afresh, so no
 * error builds up over frames.
 */
#include "game/collect/HoleManager.h"

#include "engine/core/Time.h"

namespace GameAssets::Scripts {

HOLE_REGISTER_COMPONENT(HoleManager)

void HoleManager::Reflect(engine::FieldVisitor& fields) {
    fields("meshFilter", meshFilter)("meshCollider", meshCollider)("standardDistance", standardDistance);
    fields("growthTime", growthTime);
}

void HoleManager::Start() {
    _mesh = meshFilter->Mesh();
    const glm::vec3 p = Object()->Position();
    const auto& vertices = _mesh->vertices;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (glm::distance(p, vertices[i]) <= standardDistance) {
            VerticesIndx.push_back(static_cast<int>(i));
            offSet.push_back(vertices[i] - p);
        }
    }
}

void HoleManager::FollowHoleSize() {
    if (!placed || growthTime <= 0) {
        placed = true;
        placedSize = fromSize = targetSize = holeSize;
        return;
    }
    // A change during easing starts again from the size reached, so the rim doesn't jump: with
    // growthTime 0.5, going from 1 to 2, placedSize is 1.5 after 0.25 s; a new target of 3 then
    // runs from 1.5 over a full 0.5 s.
    if (holeSize != targetSize) {
        fromSize = placedSize;
        targetSize = holeSize;
        easedFor = 0;
    }
    if (placedSize == targetSize) return;
    easedFor += engine::Time::DeltaTime();
    // The last step assigns targetSize itself, so the equality test above ends the easing despite
    // float rounding.
    placedSize = easedFor >= growthTime ? targetSize : fromSize + (targetSize - fromSize) * (easedFor / growthTime);
}

void HoleManager::LateUpdate() {
    if (!_mesh) return;
    FollowHoleSize();
    const glm::vec3 p = Object()->Position();
    // Written in place: only the selected vertices change, and the version bump tells
    // the renderer and the collider to take them.
    auto& vertices = _mesh->vertices;
    for (std::size_t k = 0; k < VerticesIndx.size(); ++k)
        vertices[static_cast<std::size_t>(VerticesIndx[k])] = p + offSet[k] * placedSize;
    _mesh->Touch();
    meshFilter->SetMesh(_mesh);
    meshCollider->SetSharedMesh(_mesh);
}

}  // namespace GameAssets::Scripts
