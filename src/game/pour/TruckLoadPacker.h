#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"

namespace GameAssets::Scripts {

/// Packs a truck's load: an item that enters the back (`itemTrigger`) larger than
/// `maxItemRadius` eases its scale down over `seconds` until that is its size, so that a
/// truckload of the largest items fits the back as one of small items does. Items are
/// measured by their collider (a sphere's radius, half a box's longest edge) at scale 1;
/// smaller items keep their size. A radius of 0 or less packs nothing.
class TruckLoadPacker : public engine::Component {
    HOLE_COMPONENT(TruckLoadPacker)
public:
    /// The truck's item trigger: the box of its back.
    engine::Ref<engine::BoxCollider> itemTrigger;
    /// World units.
    float maxItemRadius = 0;
    float seconds = 0.3f;

    void Start() override;
    void Reflect(engine::FieldVisitor& fields) override;

    /// The radius of `item`'s collider at scale 1 (0 when it has none).
    static float RadiusOf(const engine::SceneObject& item);

private:
    void Pack(engine::SceneObject& item);
};

}  // namespace GameAssets::Scripts
