#pragma once

#include <memory>

#include "session/Options.h"
#include "session/Session.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneFile.h"
#include "framework/Game.h"
#include "framework/IndexProvider.h"
#include "framework/SceneBasedGameLevels.h"
#include "framework/ServiceLocator.h"

namespace testing_support {

/// A headless session of the authored game, brought to the main menu of one level.
class LevelSession {
public:
    static constexpr float Dt = 1.f / 60.f;

    /// The number of levels in the authored build list.
    static int LevelCount() {
        engine::AssetDatabase assets(HOLE_ASSETS_DIR);
        return static_cast<int>(engine::SceneFile::ReadBuildList(assets).size()) - 1;
    }

    explicit LevelSession(int level) : session(Options()) {
        using namespace TavixToolbox::Runtime::TavixToolboxAssembly;
        session.Start();
        auto game = ServiceLocator::GetService<Game>();
        const auto runToMenu = [&] {
            for (int i = 0; i < 600 && game->CurrentState() != GameState::MainMenu; ++i) session.Step(Dt);
            Run(5);  // the level's components start
        };
        runToMenu();
        ServiceLocator::GetService<SceneBasedGameLevels>()->SetIndexProvider(
            std::make_unique<CircularIndexProvider>(1, LevelCount() + 1, level));
        game->LoadLevel();
        runToMenu();
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) session.Step(Dt);
    }

    session::Session session;

private:
    static session::Options Options() {
        session::Options options;
        options.headless = true;
        options.assets = HOLE_ASSETS_DIR;
        options.summary = true;  // nothing on standard output but the (empty) summary
        return options;
    }
};

}  // namespace testing_support
