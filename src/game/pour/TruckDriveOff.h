#pragma once

#include <memory>

#include "engine/scene/ComponentRegistry.h"
#include "framework/EventBus.h"

namespace GameAssets::Scripts {

/// Sends a used truck away as a truck: when the camera has arrived at the next truck
/// (the moment a truck starts its last two seconds, Truck), it drives off cab first,
/// speeding up, until it is removed.
class TruckDriveOff : public engine::Component {
    HOLE_COMPONENT(TruckDriveOff)
public:
    /// World units per second squared.
    float acceleration = 9.f;

    void Start() override;
    void Reflect(engine::FieldVisitor& fields) override { fields("acceleration", acceleration); }

private:
    void Drive();

    float speed = 0;
};

}  // namespace GameAssets::Scripts
