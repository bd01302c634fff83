#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>

#include <nlohmann/json.hpp>

#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "framework/EventBus.h"
#include "framework/Game.h"
#include "framework/SceneBasedGameLevels.h"
#include "framework/ServiceLocator.h"
#include "game/collect/CollectableItem.h"
#include "session/Options.h"
#include "session/Session.h"
#include "support/TempAssets.h"

namespace {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

constexpr float dt = 1.f / 60.f;

// What a run holds beside the level being played: whatever a level leaves behind shows here.
struct Census {
    std::size_t objects;
    std::size_t busSubscribers;
    std::size_t services;
    std::size_t cameras;
    int itemsOnScene;
    bool operator==(const Census&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Census& c) {
    return out << c.objects << " objects, " << c.busSubscribers << " bus subscribers, " << c.services << " services, " << c.cameras
               << " cameras, " << c.itemsOnScene << " items";
}

Census Take(session::Session& session) {
    auto& world = session.World();
    std::size_t objects = 0;
    for (int i = 0; i < world.Scenes().SceneCount(); ++i) objects += world.Scenes().GetSceneAt(i)->Objects().size();
    return {objects, ServiceLocator::GetService<EventBus>()->SubscriberCount(), ServiceLocator::ServiceCount(),
            engine::VirtualCamera::All().size(), GameAssets::Scripts::CollectableItem::ItemCountOnScene()};
}

session::Options BotRun(int levels) {
    session::Options options;
    options.headless = true;
    options.assets = HOLE_ASSETS_DIR;
    options.bot = session::ParseBotPolicy("balanced");
    options.levels = levels;
    options.summary = true;  // one line a level on standard output, nothing else
    return options;
}

// Level after level in one process: each level, freshly loaded, finds the run holding exactly
// what it held the last time that level was loaded (objects, subscriptions, services), and at
// most a few timers of the level before still waiting (how many depends on when it ended).
TEST(LongRun, LevelAfterLevelLeavesNothingBehind) {
    // The shipped levels, with the loop cut to the first five so that nine levels come round to them.
    const testing_support::TempAssets copy("long-run");
    std::filesystem::copy(HOLE_ASSETS_DIR, copy.root, std::filesystem::copy_options::recursive);
    const auto configFile = copy.root / "AppConfig.json";
    auto config = nlohmann::json::parse(std::ifstream(configFile));
    config["maxCircularIndexCount"] = 5;
    std::ofstream(configFile) << config.dump(2);
    auto options = BotRun(9);
    options.assets = copy.root.string();
    session::Session session(options);
    session.Start();
    auto game = ServiceLocator::GetService<Game>();
    auto levels = ServiceLocator::GetService<SceneBasedGameLevels>();
    std::map<int, Census> firstLoad;
    int menus = 0, compared = 0;
    GameState last = game->CurrentState();
    while (!session.Finished()) {
        session.Step(dt);
        const GameState state = game->CurrentState();
        // Each level's load, the moment it settles in its menu; start-up's own load is not one of them.
        if (state == GameState::MainMenu && last != GameState::MainMenu && ++menus > 1) {
            const int level = levels->CurrentSceneIndex();
            const Census now = Take(session);
            EXPECT_LE(session.World().Scheduler().PendingWork(), 4u) << "load " << menus;
            if (auto [first, isNew] = firstLoad.emplace(level, now); !isNew) {
                SCOPED_TRACE(::testing::Message() << "level " << level << ", load " << menus);
                EXPECT_EQ(now, first->second);
                ++compared;
            }
        }
        last = state;
    }
    EXPECT_GE(compared, 3) << "the circle of five levels comes round again";
}

// A headless run keeps no frames or input unless it is to write a replay; one that is keeps
// its frames at a fixed step as a single run.
TEST(LongRun, AHeadlessRunKeepsItsRecordingOnlyForRecord) {
    for (const bool record : {false, true}) {
        SCOPED_TRACE(record ? "--record" : "no --record");
        auto options = BotRun(1);
        // Only the option is looked at here: the session itself writes no file.
        if (record) options.record = (std::filesystem::temp_directory_path() / "hole-long-run.replay").string();
        session::Session session(options);
        session.Start();
        for (int i = 0; i < 600; ++i) session.Step(dt);
        const auto recording = session.Recording();
        EXPECT_EQ(recording.frameTimes.size(), record ? 600u : 0u);
        EXPECT_EQ(recording.input.Commands().empty(), !record) << "the bot's commands";
    }
}

}  // namespace
