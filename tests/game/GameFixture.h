/*
 * Sets up a game session for tests without asset files: the constructor fills a configuration in
 * code and prepares a scene list, and StartUp then runs the configuration's two hooks around
 * loading the start scene. Tests put scene functions into builders before the scene in question
 * loads. From then on bus events and phase changes land in one list of strings, in the order they
 * happen, and scene builds in a list of indices. Services are looked up through the shared
 * locator, which is reset before and after each test.
 */
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/effects/TweenRunner.h"
#include "engine/input/TouchInput.h"
#include "framework/EventBus.h"
#include "framework/Game.h"
#include "framework/SceneBasedGameLevels.h"
#include "framework/ServiceLocator.h"
#include "game/flow/AppConfig.h"
#include "game/flow/GamePhaseManager.h"
#include "game/flow/PlayerMoney.h"
#include "game/flow/UpgradableAttributes.h"
#include "support/WorldFixture.h"

namespace testing_support {

/// The game's services registered through the game's configuration, made in code, over
/// a world whose scenes are built by functions (index 0 the start scene, 1.. the
/// levels). Records every bus record and phase change as short strings.
class GameFixture : public WorldFixture {
protected:
    using Locator = TavixToolbox::Runtime::TavixToolboxAssembly::ServiceLocator;

    // With levels = 3 the build list is Start, Level1, Level2, Level3, so a level's number is also
    // its scene index and the list has levels + 1 names.
    explicit GameFixture(int levels = 3, float collectSeconds = 5) {
        Locator::Reset();
        config = std::make_shared<GameAssets::Scripts::AppConfig>();
        config->maxCircularIndexCount = levels;
        config->TruckFullnessSetup = engine::AssetRef<GameAssets::Scripts::TruckFullnessSetup>(
            std::make_shared<GameAssets::Scripts::TruckFullnessSetup>());
        // Equal ends make the curve flat, so the collect phase lasts collectSeconds at every point
        // of it.
        SetCurve(config->SkillCurves->CollectPhaseTimeCurve, collectSeconds, collectSeconds);
        SetCurve(config->SkillCurves->HoleSpeed, 5, 5);
        SetCurve(config->SkillCurves->HoleSize, 0, 1);
        std::vector<std::string> names;
        for (int i = 0; i <= levels; ++i) names.push_back(i == 0 ? "Start" : "Level" + std::to_string(i));
        world.Scenes().SetBuildList(names);
        world.Scenes().SetBuilder([this](engine::Scene& scene, int index) {
            // The index is noted even when no function is registered for it; such a scene is
            // simply left empty.
            loads.push_back(index);
            if (auto found = builders.find(index); found != builders.end()) found->second(scene);
        });
        world.AddSystem(&touch);
        world.AddSystem(&tweens);
    }
    ~GameFixture() override { Locator::Reset(); }

    static void SetCurve(TavixToolbox::Runtime::TavixToolboxAssembly::CurvedFloatVariable& v, float min, float max) {
        v.min = min;
        v.max = max;
        v.curve = engine::AnimationCurve::Linear01();
    }

    /// Hook 1, the recorder, the start scene and hook 2, as the session does them.
    void StartUp() {
        // Has to come first: the bus and the phase manager used in the next lines are looked up as
        // services, and this hook registers them.
        config->ConfigureAfterAssembliesLoaded();
        // Subscribed before the scene loads, so that events sent while it loads are recorded too.
        bus()->Subscribe([this](const TavixToolbox::Runtime::TavixToolboxAssembly::EventPtr& e) { records.push_back(Describe(*e)); });
        // Subscribing delivers the current phase at once; Skip(1) drops it, so only real changes
        // are recorded.
        phases()->ObservePhase().Skip(1).Subscribe(
            [this](GameAssets::Scripts::Phase p) { records.push_back("phase " + GameAssets::Scripts::ToString(p)); });
        world.Scenes().LoadScene(0);
        config->ConfigureAfterSceneLoaded();
    }

    static std::string Describe(const TavixToolbox::Runtime::TavixToolboxAssembly::IEvent& e);

    std::shared_ptr<TavixToolbox::Runtime::TavixToolboxAssembly::Game> game() {
        return Locator::GetService<TavixToolbox::Runtime::TavixToolboxAssembly::Game>();
    }
    std::shared_ptr<TavixToolbox::Runtime::TavixToolboxAssembly::EventBus> bus() {
        return Locator::GetService<TavixToolbox::Runtime::TavixToolboxAssembly::EventBus>();
    }
    std::shared_ptr<GameAssets::Scripts::GamePhaseManager> phases() {
        return Locator::GetService<GameAssets::Scripts::GamePhaseManager>();
    }
    std::shared_ptr<GameAssets::Scripts::PlayerMoney> money() { return Locator::GetService<GameAssets::Scripts::PlayerMoney>(); }
    int CurrentLevelIndex() {
        return Locator::GetService<TavixToolbox::Runtime::TavixToolboxAssembly::SceneBasedGameLevels>()->CurrentSceneIndex();
    }
    /// Records from `from` on that satisfy `keep`.
    std::vector<std::string> RecordsSince(std::size_t from, std::function<bool(const std::string&)> keep = {}) {
        std::vector<std::string> out;
        // A test can note records.size() before an action and pass it as the start: with 4 records
        // then and 6 now, entries 4 and 5 are looked at. An empty filter keeps everything, and a
        // start at or past the end gives an empty list.
        for (std::size_t i = from; i < records.size(); ++i)
            if (!keep || keep(records[i])) out.push_back(records[i]);
        return out;
    }

    std::shared_ptr<GameAssets::Scripts::AppConfig> config;
    // Keyed by scene index, with 0 for the start scene. An entry is looked up at each build, so it
    // can be added or replaced until its scene loads.
    std::map<int, std::function<void(engine::Scene&)>> builders;
    std::vector<int> loads;
    std::vector<std::string> records;
    engine::TouchInput touch;
    engine::TweenRunner tweens;
};

}  // namespace testing_support
