/*
 * Fills a rectangle of the ground plane with copies of one template, and separately lets single
 * bodies begin asleep. Start relies on the checks in Reflect: it uses the template without testing
 * it, and the limit per side keeps the grid to 2500 copies. SleepBody shares no state with the
 * spawner and acts on its own object only.
 */
#include "game/collect/FruitSpawner.h"

#include <algorithm>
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
    // A count of 0 or less is a grid of nothing, not a fault.
    for (auto [name, value] : {std::pair{"spawnOnX", spawnOnX}, std::pair{"spawnOnZ", spawnOnZ}})
        if (value > MaxPerSide) throw std::invalid_argument(std::string(name) + ": must be at most " + std::to_string(MaxPerSide));
    if (!collectableItemTemplate) throw std::invalid_argument("collectableItemTemplate: a spawner needs an item template");
}

void FruitSpawner::Start() {
    const glm::vec3 p = Object()->Position();
    // Counts below 1 spawn nothing; held at 1 here, the half-widths cannot overflow.
    const int hx = (std::max(spawnOnX, 1) - 1) / 2;
    // Integer division drops the remainder, so 5 items lie at -2 to 2 offsets from the spawner,
    // while 4 items lie at -1, 0, 1 and 2.
    const int hz = (std::max(spawnOnZ, 1) - 1) / 2;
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
    // An object without a Rigidbody is left as it is.
    if (auto* body = Object()->GetComponent<engine::Rigidbody>()) body->Sleep();
}

}  // namespace GameAssets::Scripts
