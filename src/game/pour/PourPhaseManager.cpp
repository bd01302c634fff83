/*
 * Drives the pour phase from first truck to end of level. Entering the phase spawns a truck,
 * activates the pour objects and removes those of the collect phase; each used truck then leads,
 * after a wait, to another one further along. When all items are thrown the level is graded, the
 * matching end screen appears and its button loads a level. Moving cameraTarget is what moves the
 * truck camera, and CameraPositionUpdatedEvent tells the others that it has arrived.
 */
#include "game/pour/PourPhaseManager.h"

#include <stdexcept>

#include "engine/effects/Tweens.h"
#include "framework/ServiceLocator.h"
#include "framework/UiStreams.h"
#include "game/flow/GameEventRecords.h"
#include "game/flow/GamePhaseManager.h"
#include "game/flow/LevelGoal.h"
#include "game/pour/SceneCameraManager.h"
#include "rx/Sources.h"

namespace GameAssets::Scripts {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

HOLE_REGISTER_COMPONENT(PourPhaseManager)

void PourPhaseManager::Reflect(engine::FieldVisitor& fields) {
    fields("pourPhaseObject", pourPhaseObject)("objectsToDisable", objectsToDisable)("endOfPourPhase", endOfPourPhase);
    fields("nextLevelButton", nextLevelButton)("tryAgainButton", tryAgainButton)("levelGoal", levelGoal);
    fields("truckTakeOffDelay", truckTakeOffDelay);
    fields("truckTakeOffDelayAfterExplosion", truckTakeOffDelayAfterExplosion)("cameraTarget", cameraTarget);
    fields("truckTemplate", truckTemplate)("truckSpawnGapDistance", truckSpawnGapDistance);
}

void PourPhaseManager::Start() {
    // The camera follows this target from here on, so BringNextTruck only has to move the target.
    SceneCameraManager::Instance()->TruckCamera()->followTarget = cameraTarget;
    eventBus = ServiceLocator::GetService<EventBus>();
    game = ServiceLocator::GetService<Game>();
    gamePhaseManager = ServiceLocator::GetService<GamePhaseManager>();
    // Failing the level would dereference the try-again button in HandleLevelEnd, so its absence
    // is reported at the start and not at the first defeat.
    if (levelGoal && levelGoal->HasTarget() && !tryAgainButton)
        throw std::invalid_argument("tryAgainButton: a level with a goal needs a try-again button");
    HandlePourPhase();
    HandleLevelEnd();
    HandleUsedTruck();
}

void PourPhaseManager::HandlePourPhase() {
    // The truck is spawned before the pour objects are activated, so it already exists when they
    // come to life.
    gamePhaseManager->ObservePhase()
        .Filter([](Phase phase) { return phase == Phase::Pour; })
        .Do([this](Phase) { SpawnTruck(cameraTarget->LocalPosition()); })
        .Do([this](Phase) { pourPhaseObject->SetActive(true); })
        .Do([this](Phase) { DestroyCollectPhaseObjects(); })
        // The new truck starts in the next frame and must see its own arrival.
        .DelayFrame(1)
        .Subscribe([this](Phase) { eventBus->Raise(std::make_shared<CameraPositionUpdatedEvent>()); })
        .AddTo(Object());
}

void PourPhaseManager::HandleLevelEnd() {
    // The verdict is taken once and passed down the chain, so the game result, the end screen and
    // the awaited button agree. A level without a goal counts as passed. Switch listens only to
    // the button stream of the latest verdict.
    eventBus->AsObservable<AllItemsThrowedEvent>()
        .Delay(1)
        .Map([this](const std::shared_ptr<const AllItemsThrowedEvent>&) { return !levelGoal || levelGoal->Grade(); })
        .Do([this](bool passed) { passed ? game->WinGame() : game->LoseGame(); })
        .Do([this](bool passed) { ShowEndOfLevel(passed); })
        .Do([this](bool) { gamePhaseManager->EndPourPhase(); })
        .Map([this](bool passed) { return UiStreams::OnClickedAsObservable(passed ? *nextLevelButton : *tryAgainButton); })
        .Switch()
        .Subscribe([this](engine::UiButton*) { game->LoadLevel(); })
        .AddTo(Object());
}

void PourPhaseManager::ShowEndOfLevel(bool passed) {
    endOfPourPhase->SetActive(true);
    // Without a try-again button the next-level button keeps its authored state.
    if (!tryAgainButton) return;
    nextLevelButton->Object()->SetActive(passed);
    tryAgainButton->Object()->SetActive(!passed);
}

void PourPhaseManager::HandleUsedTruck() {
    eventBus->AsObservable<TruckUsedEvent>()
        .Throttle(1)
        .Map([this](const std::shared_ptr<const TruckUsedEvent>& used) {
            return used->Exploded ? truckTakeOffDelayAfterExplosion : truckTakeOffDelay;
        })
        .Subscribe([this](float wait) { BringNextTruckAfter(wait); })
        .AddTo(Object());
}

// Each passing notice has a wait of its own; a later one does not cancel it.
void PourPhaseManager::BringNextTruckAfter(float wait) {
    rx::Timer(wait).Subscribe([this](long) { BringNextTruck(); }).AddTo(Object());
}

void PourPhaseManager::BringNextTruck() {
    // Worked out before the tween starts, since the target moves during it. From the origin facing
    // +z with a gap of 10, the next trucks stand at z = -10, then -20.
    const glm::vec3 next = cameraTarget->LocalPosition() - cameraTarget->Forward() * truckSpawnGapDistance;
    SpawnTruck(next);
    // The truck is already in place when the camera sets off. The callback holds its own pointer
    // to the bus, so it does not depend on this component.
    engine::TweenLocalPosition(cameraTarget.Get(), next, 0.5f).OnComplete([bus = eventBus] {
        bus->Raise(std::make_shared<CameraPositionUpdatedEvent>());
    });
}

void PourPhaseManager::SpawnTruck(const glm::vec3& position) { truckTemplate->Instantiate(position, cameraTarget->Rotation()); }

void PourPhaseManager::DestroyCollectPhaseObjects() {
    // The objects are destroyed, not merely deactivated, so they cannot be switched on again
    // later.
    for (const auto& object : objectsToDisable) engine::SceneObject::Destroy(object.Get());
}

}  // namespace GameAssets::Scripts
