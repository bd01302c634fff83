/*
 * Switches between two cameras by setting the active flag of the objects that carry them, driven
 * by the phase stream from GamePhaseManager.
 */
#include "game/pour/SceneCameraManager.h"

#include "framework/ServiceLocator.h"
#include "game/flow/GamePhaseManager.h"

namespace GameAssets::Scripts {

using TavixToolbox::Runtime::TavixToolboxAssembly::ServiceLocator;

HOLE_REGISTER_COMPONENT(SceneCameraManager)

void SceneCameraManager::Reflect(engine::FieldVisitor& fields) { fields("holeCamera", holeCamera)("truckCamera", truckCamera); }

void SceneCameraManager::Start() {
    gamePhaseManager = ServiceLocator::GetService<GamePhaseManager>();
    HandleCameraSwitch();
}

void SceneCameraManager::HandleCameraSwitch() {
    // The filter matters because the subscriber sets both flags by comparison: without it a phase
    // such as CollectEnded would switch both cameras off.
    gamePhaseManager->ObservePhase()
        .Filter([](Phase phase) { return phase == Phase::Collect || phase == Phase::Pour; })
        .Subscribe([this](Phase phase) {
            holeCamera->Object()->SetActive(phase == Phase::Collect);
            truckCamera->Object()->SetActive(phase == Phase::Pour);
        })
        .AddTo(Object());
}

}  // namespace GameAssets::Scripts
