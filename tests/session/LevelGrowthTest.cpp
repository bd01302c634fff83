#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "session/LevelSession.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/collect/CollectableItem.h"
#include "game/collect/GravitySource.h"
#include "game/collect/HoleLevel.h"
#include "game/collect/HoleManager.h"

namespace {

using namespace GameAssets::Scripts;

float Flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// The hole stands still beside a grid of apples of the first level and levels up three
// times, a second and a half apart: the widened opening and pull draw fruit in and swallow
// it, and nothing is ever pushed away from the hole.
TEST(LevelGrowth, ALevelUpDrawsRestingFruitInAndNeverLaunchesIt) {
    testing_support::LevelSession run(1);
    auto& scene = *run.session.World().Scenes().ActiveScene();
    auto* hole = scene.Find("Hole");
    ASSERT_NE(hole, nullptr);
    auto* growth = hole->GetComponent<HoleLevel>();
    auto* pull = hole->GetComponent<GravitySource>();
    // Beside the apples at (4, -4), their nearest row just outside the pull.
    hole->SetPosition({4.f - 0.65f - pull->capsuleRadius - 0.5f, 0, -4});
    run.Run(60);

    struct Watched {
        engine::Ref<CollectableItem> item;
        float startDistance, farthest;
    };
    std::vector<Watched> watched;
    for (auto& object : scene.Objects())
        if (auto* item = object->GetComponent<CollectableItem>(); item && !item->Collected() && !object->IsDestroyed()) {
            const float d = Flat(object->Position(), hole->Position());
            watched.push_back({engine::Ref<CollectableItem>(item), d, d});
        }
    ASSERT_FALSE(watched.empty());

    for (int levelUp = 0; levelUp < 3; ++levelUp) {
        growth->experience.SetValue(growth->expRequiredForLevelUp);
        for (int frame = 0; frame < 90; ++frame) {
            run.Run(1);
            for (auto& w : watched)
                if (w.item && !w.item->Collected()) w.farthest = std::max(w.farthest, Flat(w.item->Object()->Position(), hole->Position()));
        }
    }
    ASSERT_EQ(growth->currentLevel.Value(), 3);
    for (const auto& w : watched) {
        if (w.startDistance < pull->capsuleRadius) {
            EXPECT_TRUE(w.item && w.item->Collected()) << "within the grown pull, started " << w.startDistance << " from the hole";
        }
        EXPECT_LE(w.farthest, w.startDistance + 0.1f) << (w.item ? w.item->Object()->Name() : std::string("gone")) << " started "
                                                       << w.startDistance << " from the hole";
    }
}

// On every level, the rocks are wider than the opening at the hole's last level: with the
// hole right under one, it rests on the rim, sunk into the opening, and the swallow trigger
// below never meets it.
TEST(LevelGrowth, ARockWiderThanTheLargestOpeningRestsOnItsRimAndIsNotSwallowed) {
    for (int level = 1; level <= testing_support::LevelSession::LevelCount(); ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        testing_support::LevelSession run(level);
        auto& scene = *run.session.World().Scenes().ActiveScene();
        auto* hole = scene.Find("Hole");
        ASSERT_NE(hole, nullptr);
        auto* growth = hole->GetComponent<HoleLevel>();
        engine::Ref<CollectableItem> rock;
        for (auto& object : scene.Objects())
            if (auto* item = object->GetComponent<CollectableItem>(); item && item->IsNonThrowable()) rock = item;
        ASSERT_TRUE(rock) << "every level has a rock";
        hole->GetComponent<HoleManager>()->holeSize = growth->initialHoleSize + growth->holeSizeGain * float(growth->maxLevel);
        const glm::vec3 at = rock->Object()->Position();
        hole->SetPosition({at.x, 0, at.z});
        run.Run(120);
        ASSERT_TRUE(rock) << "not destroyed, as a swallowed non-throwable item would be";
        EXPECT_FALSE(rock->Collected());
        EXPECT_LT(rock->Object()->Position().y, at.y - 0.05f) << "sunk into the opening";
        EXPECT_GT(rock->Object()->Position().y, 0.f) << "held by the rim";
    }
}

}  // namespace
