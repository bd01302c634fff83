#pragma once

#include <memory>

#include "framework/GameEvents.h"
#include "framework/IndexProvider.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

/// Turns the state machine's requests into scene loads: on LoadingLevel it unloads the
/// second loaded scene (if any), then loads the current level's build index in single
/// mode and reports CompleteLevelLoading; on Success it moves the index on.
class SceneBasedGameLevels : public IInitializable {
public:
    /// Joins the start-up of Game (through BeforeInitializeEvent) for the life of the process.
    explicit SceneBasedGameLevels(std::unique_ptr<IndexProvider> indexProvider);

    /// Sets up the two reactions; returns a completed task.
    rx::Task Initialize() override;

    IndexProvider& GetIndexProvider() { return *indexProvider; }
    void SetIndexProvider(std::unique_ptr<IndexProvider> provider) { indexProvider = std::move(provider); }
    /// The build index of the current level.
    int CurrentSceneIndex() const { return indexProvider->Current(); }

private:
    std::unique_ptr<IndexProvider> indexProvider;
};

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
