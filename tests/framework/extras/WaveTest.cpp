/*
 * Checks timed waves that create objects from shuffled template entries, along with the helpers
 * for shuffling, random points in a box and tag filtering. The fixture writes small JSON assets to
 * a temporary folder, builds an area, a spawner and a manager in the scene, and steps time in 0.1
 * s frames. Spawns and completions reach the tests through a wave's observables and are logged as
 * name and rounded time. Those subscriptions have to be made before time advances, because a
 * completion is not repeated for late subscribers.
 */
#include <gtest/gtest.h>

#include "engine/assets/LoadError.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "framework/extras/ColliderExtensions.h"
#include "framework/extras/SequenceExtensions.h"
#include "framework/extras/TagFilter.h"
#include "framework/extras/Waves.h"
#include "support/TempAssets.h"
#include "support/WorldFixture.h"

namespace {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

// Templates "A" and "B" and a setup of 3 A and 2 B over 10 s.
class WaveTest : public testing_support::WorldFixture {
protected:
    WaveTest() : assets("waves") {
        assets.Write("A.json", R"({"type": "Template", "object": {"name": "A"}})");
        assets.Write("B.json", R"({"type": "Template", "object": {"name": "B"}})");
        // The setup asks for 3 + 2 = 5 objects in 10 s, so one is due every 2 s.
        assets.Write("Setup.json", R"({"type": "WaveDifficultySetup", "duration": 10,
            "waveTemplates": [{"Templates": ["A.json"], "Amount": 3}, {"Templates": ["B.json"], "Amount": 2}]})");
        // A fixed seed makes the shuffles and the spawn points repeat from run to run.
        engine::Random::Seed(7);
    }
    // Each call adds a new area, spawner and manager to the scene and points the members at them;
    // a manager made earlier stays alive.
    WaveManager* MakeManager(int waveCount) {
        auto* area = Make("Area")->AddComponent<SpawnTransform>();
        area->GetGameObject().SetPosition({10, 2, 0});
        area->radius = 3;
        spawner = Make("Spawner")->AddComponent<Spawner>();
        spawner->spawnTransforms.items.emplace_back(area);
        manager = Make("Manager")->AddComponent<WaveManager>();
        for (int i = 0; i < waveCount; ++i) {
            // The reference holds only until the next emplace_back, which may move the list's
            // elements.
            auto& wave = manager->waves.items.emplace_back();
            wave.WaveDifficultySetup = assets.database.Load<WaveDifficultySetup>("Setup.json");
            wave.Spawner = spawner;
        }
        return manager;
    }
    /// "name@time" of every object the wave creates, and "done@time".
    void Record(const Wave& wave) {
        wave.ObserveSpawn().Subscribe([this](engine::SceneObject* o) { log.push_back(o->Name() + "@" + Time()); }).AddTo(keep);
        wave.ObserveSpawnComplete().Subscribe([this](rx::Unit) { log.push_back("done@" + Time()); }).AddTo(keep);
    }
    // Rounds to the nearest second, so a spawn that falls a frame beside its due time, such as 2.1
    // s, still reads as 2.
    std::string Time() { return std::to_string(static_cast<int>(Now() + 0.5)); }

    testing_support::TempAssets assets;
    Spawner* spawner = nullptr;
    WaveManager* manager = nullptr;
    std::vector<std::string> log;
    // Ends all subscriptions bound to it when the fixture goes. It is the last member and so is
    // destroyed first, while the log its callbacks write to still exists.
    struct Keep : rx::ILifetime {
        rx::Subscription all = rx::Subscription::Create();
        void Bind(const rx::Subscription& s) override { all.Add(s); }
        ~Keep() override { all.Dispose(); }
    } keep;
};

TEST_F(WaveTest, AWaveCreatesItsObjectsEntryByEntryAtEvenIntervals) {
    MakeManager(1);
    Record(manager->StartWave(0));
    // The shuffle reorders the asset's own list; the run takes its entries from the back.
    const std::string lastEntry = manager->waves.items[0].WaveDifficultySetup->WaveTemplates().back().Templates.items[0]->RootName();
    Advance(12, 0.1f);
    ASSERT_EQ(log.size(), 6u);
    EXPECT_EQ(log[0].substr(0, 1), lastEntry);
    // Entries are shuffled whole, so the copies of one template stay together and only two orders
    // are possible.
    const bool aFirst = log[0][0] == 'A';
    const std::vector<std::string> expected = aFirst ? std::vector<std::string>{"A@2", "A@4", "A@6", "B@8", "B@10", "done@10"}
                                                     : std::vector<std::string>{"B@2", "B@4", "A@6", "A@8", "A@10", "done@10"};
    EXPECT_EQ(log, expected);
    for (auto& object : world.Scenes().ActiveScene()->Objects()) {
        // The scene also holds the area, the spawner and the manager, which are passed over by
        // name.
        if (object->Name() != "A" && object->Name() != "B") continue;
        const glm::vec3 p = object->Position();
        EXPECT_FLOAT_EQ(p.y, 2.f) << "at the area's height";
        // The disc lies flat in x and z around (10, 0) with radius 3; the margin allows for float
        // rounding.
        EXPECT_LE(glm::length(glm::vec2(p.x - 10, p.z)), 3.f + 1e-5f) << "inside the disc";
    }

    // The entries are shuffled again for every wave: over a few waves both orders come up.
    std::set<char> firsts{log[0][0]};
    for (int i = 0; i < 8; ++i) {
        log.clear();
        Record(manager->StartWave(0));
        Advance(10, 0.1f);
        firsts.insert(log.at(0)[0]);
    }
    EXPECT_EQ(firsts.size(), 2u);
}

TEST_F(WaveTest, LateAndSecondSubscribersCreateNothingMore) {
    MakeManager(1);
    Wave wave = manager->StartWave(0);
    Record(wave);
    int seenBySecond = 0;
    wave.ObserveSpawn().Subscribe([&](engine::SceneObject*) { ++seenBySecond; }).AddTo(keep);
    // A little over 10 s, so that the fifth object and the completion are both past before the
    // late subscription.
    Advance(10.05, 0.1f);
    // Five and not ten: the second subscriber shares the running wave instead of starting another.
    EXPECT_EQ(seenBySecond, 5);
    EXPECT_EQ(world.Scenes().ActiveScene()->Objects().size(), 3u + 5u) << "area, spawner, manager and five objects";
    int late = 0;
    wave.ObserveSpawnComplete().Subscribe([&](rx::Unit) { ++late; }).AddTo(keep);
    Advance(5, 0.1f);
    EXPECT_EQ(late, 0) << "the completion came and went";
}

TEST_F(WaveTest, NextWaveRunsTheOneAfterTheIndexAndStopsAtTheLast) {
    MakeManager(3);
    std::vector<int> published;
    manager->ObserveCurrentWaveIndex().Subscribe([&](int index) { published.push_back(index); }).AddTo(keep);
    // Each wave of the list gets a setup of its own, to tell which one ran.
    auto& waves = manager->waves.items;
    for (std::size_t i = 0; i < waves.size(); ++i) {
        assets.Write("Setup" + std::to_string(i) + ".json", R"({"type": "WaveDifficultySetup", "waveTemplates": [{"Templates": ["A.json"]}]})");
        waves[i].WaveDifficultySetup = assets.database.Load<WaveDifficultySetup>("Setup" + std::to_string(i) + ".json");
    }
    // Setups are told apart by address, as their contents are the same.
    std::vector<const WaveDifficultySetup*> ran;
    for (int i = 0; i < 3; ++i) ran.push_back(manager->StartNextWave().WaveSetup().WaveDifficultySetup.Get());
    // The 0 arrives on subscribing; the third call stays at 2 and publishes nothing.
    EXPECT_EQ(published, (std::vector<int>{0, 1, 2}));
    // The index starts at 0 and the next wave is the one after it, so the calls run waves 1, 2 and
    // then 2 again, and wave 0 is passed over.
    EXPECT_EQ(ran, (std::vector<const WaveDifficultySetup*>{waves[1].WaveDifficultySetup.Get(), waves[2].WaveDifficultySetup.Get(),
                                                            waves[2].WaveDifficultySetup.Get()}));
    EXPECT_EQ(manager->CurrentWaveIndex(), 2);
    EXPECT_EQ(&manager->NextWaveSetup(), &waves[2]) << "past the end the next wave is the last";

    // The members now point at the new objects, while the list referred to above still belongs to
    // the first manager.
    auto* other = MakeManager(2);
    other->StartWave(0);
    EXPECT_EQ(other->CurrentWaveIndex(), 0);
}

TEST_F(WaveTest, DestroyingTheManagerStopsItsRuns) {
    MakeManager(1);
    Record(manager->StartWave(0));
    // Stops between the first object at 2 s and the second at 4 s.
    Advance(3, 0.1f);
    engine::SceneObject::Destroy(&manager->GetGameObject());
    Advance(10, 0.1f);
    // Comparing the log with its own first entry checks that it holds exactly one line, whichever
    // template the shuffle put first.
    EXPECT_EQ(log, std::vector<std::string>{log.at(0)}) << "one object, then nothing, no completion";
}

TEST_F(WaveTest, AWaveWhoseSpawnAreasAreGoneCreatesNothingMore) {
    MakeManager(1);
    Record(manager->StartWave(0));
    Advance(3, 0.1f);
    // The spawner itself stays, but the only area in its list is gone.
    engine::SceneObject::Destroy(&spawner->spawnTransforms.items[0]->GetGameObject());
    Advance(10, 0.1f);
    EXPECT_EQ(log.size(), 1u) << "one object before, none after, no completion";

    manager->waves.items.clear();
    // Even with no waves the call returns a wave that can be subscribed to.
    Record(manager->StartNextWave());
    Advance(3, 0.1f);
    EXPECT_EQ(log.size(), 1u) << "a manager without waves starts nothing";
}

TEST_F(WaveTest, AuthoredSetupsAreChecked) {
    // Each error gives the file, the JSON path of the faulty value and the reason. The limit of
    // 10000 copies holds for the whole wave: 2147483647 breaks it at entry 0, while 6000 + 6000 =
    // 12000 breaks it only at entry 1, so that entry is named.
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"type": "WaveDifficultySetup", "waveTemplates": [{"Templates": ["A.json"], "Amount": 0}]})",
         "bad.json: /waveTemplates/0/Amount: must be at least 1"},
        {R"({"type": "WaveDifficultySetup", "waveTemplates": [{"Templates": ["Nope.json"]}]})",
         "bad.json: /waveTemplates/0/Templates/0: no asset file \"Nope.json\""},
        {R"({"type": "WaveDifficultySetup", "waveTemplates": [3]})", "bad.json: /waveTemplates/0: expected an object, found number"},
        {R"({"type": "WaveDifficultySetup", "waveTemplates": []})", "bad.json: /waveTemplates: a wave needs at least one entry"},
        // Counts that would overflow the total, or a period that rounds to 0, never end a frame.
        {R"({"type": "WaveDifficultySetup", "waveTemplates": [{"Templates": ["A.json"], "Amount": 2147483647},
                                                                {"Templates": ["A.json"], "Amount": 2147483647}]})",
         "bad.json: /waveTemplates/0/Amount: more than 10000 copies in one wave"},
        {R"({"type": "WaveDifficultySetup", "waveTemplates": [{"Templates": ["A.json"], "Amount": 6000},
                                                                {"Templates": ["A.json"], "Amount": 6000}]})",
         "bad.json: /waveTemplates/1/Amount: more than 10000 copies in one wave"},
        {R"({"type": "WaveDifficultySetup", "duration": 1e-44, "waveTemplates": [{"Templates": ["A.json"], "Amount": 10}]})",
         "bad.json: /duration: must be at least 0.001 s"},
    };
    for (const auto& c : cases) {
        // Every case gets its own folder and database, so a bad.json loaded earlier can't stand in
        // for the next one.
        testing_support::TempAssets bad("bad-wave");
        bad.Write("A.json", R"({"type": "Template", "object": {"name": "A"}})");
        bad.Write("bad.json", c.text);
        try {
            bad.database.Load("bad.json");
            // Reached only if loading succeeds, so that a missing check fails the test instead of
            // passing unnoticed.
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const engine::LoadError& error) {
            EXPECT_EQ(std::string(error.what()), c.error);
        }
    }
}

TEST(SequenceExtensions, ShuffleAndPicksFollowTheSeededDraws) {
    std::vector<int> none;
    EXPECT_TRUE(SequenceExtensions::Shuffle(none).empty());
    std::array<int, 1> one{5};
    EXPECT_EQ(SequenceExtensions::Shuffle(std::span<int>(one))[0], 5);

    engine::Random::Seed(3);
    std::vector<int> shuffled{0, 1, 2, 3, 4, 5};
    SequenceExtensions::Shuffle(shuffled);
    const int picked = SequenceExtensions::GetRandom(shuffled);
    // The same draws by hand: j in [i, n) for each i, then one index.
    engine::Random::Seed(3);
    std::vector<int> byHand{0, 1, 2, 3, 4, 5};
    // Positions before i are settled, so each swap draws from the rest; at i = 5 the range [5, 6)
    // leaves the element in place. The calls must come in the same order as in Shuffle, or the
    // pick below would use a different draw.
    for (int i = 0; i < 6; ++i) std::swap(byHand[i], byHand[engine::Random::Range(i, 6)]);
    EXPECT_EQ(shuffled, byHand);
    EXPECT_EQ(picked, byHand[engine::Random::Range(0, 6)]);
}

TEST_F(WaveTest, RandomPointsOfABoxLieInItsWorldBounds) {
    auto* object = Make("Box");
    object->SetPosition({5, 1, -2});
    // The quarter turn about y swaps width and depth: a size of 4, 2, 1 spans 1, 2, 4 in the
    // world, which gives half extents of 0.5, 1 and 2 around (5, 1, -2).
    object->SetRotation(glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0)));
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->size = {4, 2, 1};
    for (int i = 0; i < 50; ++i) {
        const glm::vec3 p = ColliderExtensions::RandomPoint(*box);
        EXPECT_LE(std::abs(p.x - 5), 0.5f + 1e-5f) << "the box's depth lies along x once turned";
        EXPECT_LE(std::abs(p.y - 1), 1.f + 1e-5f);
        EXPECT_LE(std::abs(p.z + 2), 2.f + 1e-5f);
    }
}

TEST(TagFilter, PassesEverythingWhenDisabledAndExactTagsWhenEnabled) {
    TagFilter filter;
    EXPECT_TRUE(filter.Contains("Anything")) << "disabled, even with an empty list";
    filter.EnableFilter = true;
    filter.Add("Fruit");
    // Added twice so that Remove has a duplicate to leave behind: Fruit, Fruit, Stone becomes
    // Fruit, Stone.
    filter.Add("Fruit");
    filter.Add("Stone");
    // Case matters, so fruit fails although Fruit is listed, and an empty tag gets no special
    // treatment.
    struct Case {
        const char* tag;
        bool passes;
    } cases[] = {{"Fruit", true}, {"fruit", false}, {"Stone", true}, {"", false}};
    for (const auto& c : cases) EXPECT_EQ(filter.Contains(c.tag), c.passes) << c.tag;
    filter.Remove("Fruit");
    EXPECT_EQ(filter.TargetTags(), (std::vector<std::string>{"Fruit", "Stone"})) << "only the first is removed";
}

}  // namespace
