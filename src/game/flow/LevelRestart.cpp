#include "game/flow/LevelRestart.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "framework/Game.h"
#include "framework/SceneBasedGameLevels.h"
#include "framework/ServiceLocator.h"
#include "game/collect/CollectableItem.h"
#include "game/collect/ThrowableItems.h"
#include "game/flow/AppConfig.h"
#include "game/flow/GamePhaseManager.h"

namespace GameAssets::Scripts {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

namespace {

// The swallowed items still waiting in a container to be thrown.
int ParkedItems(const engine::Scene& level) {
    int parked = 0;
    for (const auto& object : level.Objects()) {
        if (object->IsDestroyRequested() || !object->GetComponent<ThrowableItems>()) continue;
        for (const auto* item : object->Children())
            if (!item->ActiveSelf() && item->GetComponent<CollectableItem>()) ++parked;
    }
    return parked;
}

// Sets the game's level sequence (the levels 1 … the configuration's count, in a circle) to `level`.
void PlayAgain(int level) {
    const auto config = engine::AssetDatabase::Current().Load<AppConfig>(AppConfig::AssetPath);
    ServiceLocator::GetService<SceneBasedGameLevels>()->SetIndexProvider(
        std::make_unique<CircularIndexProvider>(1, config->maxCircularIndexCount + 1, level));
}

}  // namespace

void RestartLevel() {
    // A won level has already moved the sequence on: it goes back to the level being played.
    auto& scenes = engine::World::Current().Scenes();
    if (ServiceLocator::GetService<Game>()->CurrentState() == GameState::Success && scenes.SceneCount() > 0)
        PlayAgain(scenes.GetSceneAt(0)->BuildIndex());
    LoadLevelAfresh();
}

void LoadLevelAfresh() {
    auto game = ServiceLocator::GetService<Game>();
    const GameState state = game->CurrentState();
    if (state == GameState::Initializing || state == GameState::LoadingLevel) return;

    // The level replaced every scene when it loaded: its objects go now, as at the end of a
    // frame, and the scenes stay loaded (empty) until the new load replaces them.
    auto& world = engine::World::Current();
    auto& scenes = world.Scenes();
    int parked = 0;
    for (int i = 0; i < scenes.SceneCount(); ++i) {
        engine::Scene* scene = scenes.GetSceneAt(i);
        parked += ParkedItems(*scene);
        for (auto* root : scene->RootObjects()) engine::SceneObject::Destroy(root);
    }
    world.RunDestructions();
    auto& collected = CollectableItem::CollectedItemCountOnScene();
    collected.SetValue(collected.Value() - parked);
    ServiceLocator::GetService<GamePhaseManager>()->EndLevel();
    game->LoadLevel();
}

}  // namespace GameAssets::Scripts
