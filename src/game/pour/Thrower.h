#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/Finger.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "framework/EventBus.h"
#include "rx/ReactiveProperty.h"
#include "rx/Subject.h"

namespace GameAssets::Scripts {

/// The pour phase's control. While a finger is held it throws the items parked in the
/// ThrowableItems container when it started, one at the first finger update and then
/// one per `Interval` seconds, from its own position along a ballistic arc through
/// `TargetMarker`. Lifting the finger, or the truck bursting, ends the hold and asks for a
/// new truck; no hold starts again until the camera has arrived at it. After the last
/// item it announces that everything has been thrown.
class Thrower : public engine::Component {
    HOLE_COMPONENT(Thrower)
public:
    /// The aim point.
    engine::Ref<engine::SceneObject> TargetMarker;
    /// The items to throw, in throwing order; filled when the thrower starts.
    std::vector<engine::Ref<engine::SceneObject>> itemsToThrow;
    /// Seconds between two throws of one hold.
    float Interval = 3;
    /// True: the steep arc; false: the flat one.
    bool useDir1 = false;

    void Start() override;
    void Reflect(engine::FieldVisitor& fields) override;

private:
    struct Aim {
        glm::vec3 direction;
        float speed;
    };

    void FillItemsToThrow();
    void ObserveCameraUpdate();
    void ThrowItems();
    rx::Observable<Aim> Hold();
    Aim AimAtTarget() const;
    void Throw(const Aim& aim);
    void RequestNewTruck();

    std::shared_ptr<TavixToolbox::Runtime::TavixToolboxAssembly::EventBus> eventBus;
    /// Whether a finger going down starts a hold.
    rx::ReactiveProperty<bool> canThrow{false};
    int throwIndex = 0;
    int itemCount = 0;
    rx::Subject<rx::Unit> allThrown;
};

}  // namespace GameAssets::Scripts
