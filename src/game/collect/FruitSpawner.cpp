/*
 * Places a grid of item copies at start. Reflect rejects side counts out of range and a missing
 * template, so Start uses both without further checks. SleepBody is independent of the spawner and
 * acts on its own object's body.
 */
#include "game/collect/FruitSpawner.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "game/collect/CollectableItem.h"

namespace GameAssets::Scripts {

HOLE_REGISTER_COMPONENT(FruitSpawner)
HOLE_REGISTER_COMPONENT(SleepBody)

void FruitSpawner::Reflect(engine::FieldVisitor& fields) {
    fields("spawnOnX", spawnOnX)("spawnOnZ", spawnOnZ)("xOffset", xOffset)("zOffset", zOffset);
    fields("collectableItemTemplate", collectableItemTemplate);
    // Checked after the fields are visited, so the values just read are the ones tested. The upper
    // limit bounds the work in Start: 50 by 50 is 2500 copies.
    for (auto [name, value] : {std::pair{"spawnOnX", spawnOnX}, std::pair{"spawnOnZ", spawnOnZ}})
        if (value < 1 || value > MaxPerSide)
            throw std::invalid_argument(std::string(name) + ": must be 1 to " + std::to_string(MaxPerSide));
    if (!collectableItemTemplate) throw std::invalid_argument("collectableItemTemplate: a spawner needs an item template");
}

void FruitSpawner::Start() {
    const glm::vec3 p = Object()->Position();
    // Integer division puts a copy on the spawner's own position. Five copies give hx 2 and
    // offsets −2 to 2; four give hx 1 and offsets −1 to 2, one more on the positive side.
    const int hx = (spawnOnX - 1) / 2;
    const int hz = (spawnOnZ - 1) / 2;
    const float x0 = p.x - xOffset * static_cast<float>(hx);
    const float z0 = p.z - zOffset * static_cast<float>(hz);
    auto* group = engine::SceneObject::Create("Spawned " + collectableItemTemplate->RootName() + "s");
    float x = x0;
    for (int i = 0; i < spawnOnX; ++i) {
        float z = z0;
        for (int j = 0; j < spawnOnZ; ++j) {
            collectableItemTemplate->Instantiate({x, p.y, z}, glm::quat(1, 0, 0, 0), group);
            z += zOffset;
        }
        x += xOffset;
    }
}

void SleepBody::Awake() {
    if (auto* body = Object()->GetComponent<engine::Rigidbody>()) body->Sleep();
}

}  // namespace GameAssets::Scripts
