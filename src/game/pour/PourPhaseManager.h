#pragma once

#include <memory>

#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "framework/EventBus.h"
#include "framework/Game.h"
#include "game/flow/LevelGoal.h"

namespace GameAssets::Scripts {

class GamePhaseManager;

/// Runs the pour phase of a level: when the phase becomes Pour it places the first truck
/// at the camera target, swaps the collect-phase objects for the pour-phase object and,
/// one frame later, announces the camera in place. Each used truck (notices throttled by
/// 1 s) brings the next one a gap further down the line after a take-off wait, and the
/// camera target moves to it before the announcement. One second after the last item
/// was thrown it grades the level by its goal and wins it (or, below one star, loses it),
/// ends the phase and lets the next-level button (or the try-again button) load on: the
/// level sequence moves on only after a win, so trying again loads the same level.
class PourPhaseManager : public engine::Component {
    HOLE_COMPONENT(PourPhaseManager)
public:
    engine::Ref<engine::SceneObject> pourPhaseObject;
    /// Destroyed when the pour phase begins.
    engine::RefList<engine::SceneObject> objectsToDisable;
    engine::Ref<engine::SceneObject> endOfPourPhase;
    engine::Ref<engine::UiButton> nextLevelButton;
    /// Shown in place of the next-level button when the level's goal was missed; loads the same level.
    engine::Ref<engine::UiButton> tryAgainButton;
    /// The level's goal, if it has one: asked for the stars when the level ends.
    engine::Ref<LevelGoal> levelGoal;
    /// Seconds between a used truck and the next one.
    float truckTakeOffDelay = 1;
    /// The same after a burst truck.
    float truckTakeOffDelayAfterExplosion = 2;
    /// Followed by the truck camera; trucks stand where it is (its local position taken as world).
    engine::Ref<engine::SceneObject> cameraTarget;
    engine::AssetRef<engine::Template> truckTemplate;
    /// World units between consecutive trucks, against the camera target's facing.
    float truckSpawnGapDistance = 5;

    void Start() override;
    void Reflect(engine::FieldVisitor& fields) override;

private:
    void HandlePourPhase();
    void HandleLevelEnd();
    void HandleUsedTruck();
    void ShowEndOfLevel(bool passed);
    void BringNextTruckAfter(float wait);
    void BringNextTruck();
    void SpawnTruck(const glm::vec3& position);
    void DestroyCollectPhaseObjects();

    std::shared_ptr<TavixToolbox::Runtime::TavixToolboxAssembly::EventBus> eventBus;
    std::shared_ptr<TavixToolbox::Runtime::TavixToolboxAssembly::Game> game;
    std::shared_ptr<GamePhaseManager> gamePhaseManager;
};

}  // namespace GameAssets::Scripts
