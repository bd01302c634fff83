#pragma once

#include <memory>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "framework/EventBus.h"

namespace GameAssets::Scripts {

/// Sends a used truck away as a truck: when the camera has arrived at the next truck
/// (the moment a truck starts its last two seconds, Truck), it drives off cab first,
/// speeding up, until it is removed, and takes along the items lying in its back (inside
/// `itemTrigger`'s box): they stop being simulated and go with it.
class TruckDriveOff : public engine::Component {
    HOLE_COMPONENT(TruckDriveOff)
public:
    /// The truck's item trigger: the box of its back.
    engine::Ref<engine::BoxCollider> itemTrigger;
    /// World units per second squared.
    float acceleration = 9.f;

    void Start() override;
    void Reflect(engine::FieldVisitor& fields) override { fields("itemTrigger", itemTrigger)("acceleration", acceleration); }

private:
    void LoadTheBack();
    void Drive();

    float speed = 0;
};

}  // namespace GameAssets::Scripts
