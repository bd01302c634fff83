#pragma once

#include <memory>

#include "engine/camera/VirtualCamera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "framework/Singleton.h"

namespace GameAssets::Scripts {

class GamePhaseManager;

/// Shows the hole's camera during the collect phase and the truck's camera during the
/// pour phase; the phases between leave both as they are.
class SceneCameraManager : public engine::Component,
                           public TavixToolbox::Runtime::TavixToolboxAssembly::SceneSingleton<SceneCameraManager> {
    HOLE_COMPONENT(SceneCameraManager)
public:
    engine::Ref<engine::VirtualCamera> holeCamera;
    engine::Ref<engine::VirtualCamera> truckCamera;

    /// The camera that frames the hole.
    engine::VirtualCamera* HoleCamera() const { return holeCamera.Get(); }
    /// The camera that frames the current truck.
    engine::VirtualCamera* TruckCamera() const { return truckCamera.Get(); }

    void Start() override;
    void Reflect(engine::FieldVisitor& fields) override;

private:
    void HandleCameraSwitch();

    std::shared_ptr<GamePhaseManager> gamePhaseManager;
};

}  // namespace GameAssets::Scripts
