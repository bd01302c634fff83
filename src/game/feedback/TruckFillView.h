#pragma once

#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/FillImage.h"
#include "engine/ui/TextLabel.h"

namespace GameAssets::Scripts {

class Truck;

/// The current truck's load against its capacity, so that a player can let go in time:
/// `fillText` reads "8 / 12" (`format`, with the count and the capacity), `filler` fills
/// toward the brim, and `airText` tells how many thrown items are still on their way
/// (`airFormat`; empty when none are). It follows each truck from the moment the camera
/// has arrived at it; items still flying when the truck reports its fill are not waited for.
class TruckFillView : public engine::Component {
    HOLE_COMPONENT(TruckFillView)
public:
    engine::Ref<engine::TextLabel> fillText;
    engine::Ref<engine::FillImage> filler;
    engine::Ref<engine::TextLabel> airText;
    std::string format = "{0} / {1}";
    std::string airFormat = "+{0} IN THE AIR";

    void Start() override;
    void Reflect(engine::FieldVisitor& fields) override;

private:
    void FollowTruck(Truck& truck);
    void CountThrows();
    void Show();

    engine::Ref<engine::SceneObject> followed;
    int landed = 0;
    int capacity = 0;
    /// Throws since the followed truck arrived.
    int thrown = 0;
    int lastCollected = 0;
};

}  // namespace GameAssets::Scripts
