/*
 * Drives level scenes from game state changes. The constructor enlists the object for start-up,
 * and Initialize then leaves two standing reactions on the event bus: Success advances the index,
 * LoadingLevel swaps the scene. Both work on indexProvider, so the level loaded is whatever
 * Current gives at that moment.
 */
#include "framework/SceneBasedGameLevels.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "framework/EventBus.h"
#include "framework/Game.h"
#include "framework/ServiceLocator.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

using StateChange = std::shared_ptr<const AfterGameStateChanged>;

SceneBasedGameLevels::SceneBasedGameLevels(std::unique_ptr<IndexProvider> indexProvider)
    : indexProvider(std::move(indexProvider)) {
    // The handler keeps a raw this, so the object must outlive the subscription; EventBus must
    // already be registered or GetService throws.
    ServiceLocator::GetService<EventBus>()
        ->AsObservable<BeforeInitializeEvent>()
        .Subscribe([this](const std::shared_ptr<const BeforeInitializeEvent>& e) { e->Initializables().push_back(this); });
}

rx::Task SceneBasedGameLevels::Initialize() {
    auto bus = ServiceLocator::GetService<EventBus>();

    bus->AsObservable<AfterGameStateChanged>()
        .Filter([](const StateChange& e) { return e->NewState == GameState::Success; })
        .Do([this](const StateChange&) { indexProvider->MoveNext(); })
        .Subscribe();

    bus->AsObservable<AfterGameStateChanged>()
        .Filter([](const StateChange& e) { return e->NewState == GameState::LoadingLevel; })
        .Map([](const StateChange&) {
            auto& scenes = engine::World::Current().Scenes();
            // Scene index 1 exists only with two or more scenes loaded; otherwise a ready value
            // lets the load step proceed.
            if (scenes.SceneCount() < 2) return rx::Return(rx::Unit{});
            return scenes.UnloadSceneAsync(scenes.GetSceneAt(1));
        })
        .Switch()
        .Map([this](const rx::Unit&) {
            return engine::World::Current().Scenes().LoadSceneAsync(indexProvider->Current());
        })
        .Switch()
        .Subscribe([](const rx::Unit&) { ServiceLocator::GetService<Game>()->CompleteLevelLoading(); });

    return rx::Task::Completed();
}

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
