/*
 * Checks how the hole grows: experience raised on the event bus goes in, and level, opening size,
 * pull radius, cap, camera, collider, label, particle, ring progress and log lines come out. The
 * fixture wires one hole by hand, and a test may still change its settings before the first
 * `StepFrames`, which starts the components. After that `Swallow` delivers experience
 * synchronously, so levels and sizes can be read straight after it, while the ring and the camera
 * move only as frames are stepped. Expected log lists are cut from a remembered `logLines.size()`,
 * so each covers only what its own action caused.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/Material.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/effects/FloatingText.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "game/collect/ComponentFixture.h"
#include "game/collect/GravitySource.h"
#include "game/collect/HoleLevel.h"
#include "game/collect/HoleManager.h"
#include "game/flow/GameEventRecords.h"

namespace {

using namespace GameAssets::Scripts;
using testing_support::ComponentFixture;
using testing_support::Near;
using testing_support::Rounded;

// Prefixes, not whole lines: "exp required" also picks up "exp required for next level : 10".
// Lines with other beginnings are dropped, so the exact lists in the tests stay independent of
// what else gets logged.
const std::vector<std::string> holeMessages = {"exp required", "Level Up", "Max Level", "Hole size"};

// The hole as authored: opening, attraction and growth on one object, with a cap, a ring
// material, an item collider, a camera, a label and a particle. Thresholds 10, 30 and 60
// at the rates 0, 1/3 and 2/3 of maxLevel 3; 100 at rate 1.
class HoleLevelTest : public ComponentFixture {
protected:
    // Only wires objects and sets fields; no frame is stepped here. That leaves each test free to
    // alter thresholds, attributes or the cap's scale before the level reads them at its start.
    HoleLevelTest() {
        auto ground = std::make_shared<engine::Mesh>();
        ground->vertices = {{0.5f, 0, 0}, {0, 0, 0.5f}, {-0.5f, 0, 0}};
        ground->indices = {0, 1, 2};
        auto* groundObject = Make("Ground");
        auto* filter = groundObject->AddComponent<engine::MeshFilter>();
        filter->mesh = engine::AssetRef<engine::Mesh>(ground);
        auto* meshCollider = groundObject->AddComponent<engine::MeshCollider>();
        meshCollider->SetSharedMesh(ground);

        hole = Make("Hole");
        hole->SetPosition({2, 0, -1});
        opening = hole->AddComponent<HoleManager>();
        opening->meshFilter = filter;
        opening->meshCollider = meshCollider;
        opening->standardDistance = 1;
        pull = hole->AddComponent<GravitySource>();
        pull->capsuleRadius = 1;
        cap = Make("Cap");
        cap->SetParent(hole);
        // Kept outside the hole's hierarchy, though placed at the same x and z, so its height
        // changes only when a growth pushes it down.
        colliderObject = Make("ItemCollider");
        colliderObject->SetPosition({2, -1, -1});
        camera = Make("HoleCamera")->AddComponent<engine::VirtualCamera>();
        camera->followOffset = {0, 10, -8};
        particle = Make("Burst")->AddComponent<engine::ParticleEffect>();
        ring = std::make_shared<engine::Material>();
        ring->SetFloat("_Progress", 0);

        level = hole->AddComponent<HoleLevel>();
        // A threshold lies between min and max at the curve's value: the key 0.3 gives 0 + 0.3 ×
        // (100 − 0) = 30. With min equal to max the curve no longer matters, which several tests
        // use to get one constant threshold.
        level->expRequirement.min = 0;
        level->expRequirement.max = 100;
        level->expRequirement.curve = engine::AnimationCurve({{0, 0.1f}, {1.f / 3, 0.3f}, {2.f / 3, 0.6f}, {1, 1}});  // read at its keys only
        level->maxLevel = 3;
        level->initialHoleSize = 1;
        level->holeSizeGain = 0.5f;
        level->holeSizeIncreasedParticle = particle;
        level->initialGravityRadius = 1;
        // The tests see this offset in full after a bought size upgrade, but scaled by 0.5 after a
        // level-up: (0, 1, −0.5).
        level->zoomOutOnUpgrade = {0, 2, -1};
        level->itemCollider = colliderObject->AddComponent<engine::BoxCollider>();
        level->pushDownColliderOnYAxisEachUpgrade = -0.25f;
        level->holeCap = cap;
        level->levelProgressMaterial = engine::AssetRef<engine::Material>(ring);
        // The long lifetime keeps the labels present while tests count them, and it also exceeds
        // the 30.5 s of the countdown test, so a label gone by then did not simply expire. No rise
        // speed means the position can be compared exactly.
        level->levelUpFloatingText = MakeTemplate(R"({"name": "LevelUpText", "components": [
            {"type": "FloatingText", "text": "Level Up!", "riseSpeed": 0, "lifetime": 100}]})");
        level->floatingTextYOffset = 1.5f;
        level->virtualCamera = camera;
        // The level reacts to this very definition; another one, such as the speed upgrade made in
        // the last test, must leave the hole unchanged.
        level->upgradeSetup = sizeUpgrade;
    }

    // The item is null because the level needs just the amount. The bus calls its subscribers
    // inside `Raise`, so the level has already reacted on return.
    void Swallow(int experience) { bus()->Raise(std::make_shared<ItemSwallowedEvent>(nullptr, experience)); }
    // Reads the same material instance that the level writes to, so no frame is needed between a
    // write and this read.
    float Progress() const { return ring->GetFloat("_Progress"); }
    std::vector<std::string> HoleLogs(std::size_t from) const { return LogsSince(from, holeMessages); }
    /// The "_Progress" value after each of `frames` frames of `dt`.
    std::vector<float> ProgressFrames(int frames, float dt) {
        // Each value is read after its step, so the first entry is the state one frame from now,
        // not the present one.
        std::vector<float> values;
        for (int i = 0; i < frames; ++i) {
            StepFrames(1, dt);
            values.push_back(Progress());
        }
        return values;
    }
    // The position is part of the text, and `std::to_string` writes six decimals, hence "2.000000"
    // in the expected strings.
    std::vector<std::string> LabelsShown() {
        std::vector<std::string> texts;
        for (auto& object : world.Scenes().GetSceneAt(0)->Objects())
            if (auto* text = object->GetComponent<engine::FloatingText>())
                texts.push_back(text->text + " at " + std::to_string(object->Position().x) + "," + std::to_string(object->Position().y) + "," +
                                std::to_string(object->Position().z));
        return texts;
    }

    // With the defaults of `MakeUpgrade` one purchase adds 1 ÷ 10 = 0.1 to the attribute and costs
    // nothing. As a member initialiser it exists before the constructor body hands it to the
    // level.
    std::shared_ptr<UpgradeSetup> sizeUpgrade = MakeUpgrade("HoleSizeLevel");
    engine::SceneObject* hole = nullptr;
    engine::SceneObject* cap = nullptr;
    engine::SceneObject* colliderObject = nullptr;
    HoleManager* opening = nullptr;
    GravitySource* pull = nullptr;
    engine::VirtualCamera* camera = nullptr;
    engine::ParticleEffect* particle = nullptr;
    std::shared_ptr<engine::Material> ring;
    HoleLevel* level = nullptr;
};

TEST_F(HoleLevelTest, TheCountdownsEndTakesTheLevelUpWordAwayAndLaterLevelUpsShowNone) {
    StepFrames(1);
    phases()->StartCollectPhase();
    StepFrames(1);
    Swallow(10);
    StepFrames(1);
    EXPECT_EQ(LabelsShown().size(), 1u) << "a level-up in the collect phase shows its word";
    // Half a second beyond the 30 s that the fixture gives the collect phase by default.
    Advance(30.5);  // the countdown ends: CollectEnded, the TIME'S UP word
    EXPECT_EQ(phases()->CurrentPhase(), Phase::CollectEnded);
    EXPECT_TRUE(LabelsShown().empty());
    const auto from = logLines.size();
    // 10 + 20 = 30 reaches the second threshold exactly, so this is a genuine level-up and the
    // missing label can only come from the phase.
    Swallow(20);  // an item still falling in levels the hole up
    StepFrames(1);
    const auto logs = HoleLogs(from);
    EXPECT_NE(std::find(logs.begin(), logs.end(), "Level Up"), logs.end());
    EXPECT_TRUE(LabelsShown().empty());
}

TEST_F(HoleLevelTest, ALevelUpMovesToTheNextThresholdAndTheRingShowsTheProgressWithinTheNewLevel) {
    StepFrames(1, 0.05f);
    EXPECT_EQ(HoleLogs(0), (std::vector<std::string>{"exp required for next level : 10"}));
    const auto from = logLines.size();
    Swallow(12);
    // The order matters: the next threshold is announced before the growth is.
    EXPECT_EQ(HoleLogs(from), (std::vector<std::string>{"Level Up", "exp required for next level : 30", "Hole size increased by 0.5"}))
        << "synchronously, inside the raise";
    EXPECT_EQ(level->currentLevel.Value(), 1);
    // One frame later the ring tweens to (12 − 10) ÷ (30 − 10) = 0.1, over 0.1 s.
    EXPECT_EQ(Rounded(ProgressFrames(4, 0.05f)), Rounded({0, 0.075f, 0.1f, 0.1f}));
    EXPECT_EQ(Progress(), 0.1f) << "exactly at its target";
}

TEST_F(HoleLevelTest, TheRingTweensQuicklyUpToAProgressOfFifteenHundredthsAndSlowerAbove) {
    level->expRequirement.min = level->expRequirement.max = 100;  // one threshold 100 everywhere
    StepFrames(1, 0.05f);
    struct Case {
        const char* name;
        int experience;
        float target;
        int framesToArrive;  // at 0.05 s a frame, after the frame that makes the tween
    };
    // The cases build on each other, since experience accumulates: 15 of 100 is 0.15, and 1 more
    // makes 16 of 100. At 0.05 s a frame, 0.1 s takes 2 frames and 0.25 s takes 5.
    const Case cases[] = {
        {"0.15 exactly: 0.1 s", 15, 0.15f, 2},
        {"0.16: 0.25 s", 1, 0.16f, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Swallow(c.experience);
        StepFrames(1, 0.05f);  // the progress follows one frame later and starts its tween
        const auto values = ProgressFrames(c.framesToArrive, 0.05f);
        // Frames before the last must still be short of the target, so a tween that arrives too
        // early fails as well as one that is late.
        for (int i = 0; i + 1 < c.framesToArrive; ++i) EXPECT_LT(values[i], c.target) << "frame " << i + 1;
        EXPECT_EQ(values.back(), c.target);
    }
}

TEST_F(HoleLevelTest, ALevelOfNoWidthLeavesTheRingWhereItIs) {
    level->expRequirement.min = level->expRequirement.max = 100;  // one threshold 100 everywhere
    StepFrames(1, 0.05f);
    Swallow(50);
    StepFrames(10, 0.05f);
    ASSERT_EQ(Progress(), 0.5f);
    // Progress within a level is (experience − previous threshold) ÷ (next − previous), here (100
    // − 100) ÷ (100 − 100). With no width to divide by, the ring has to keep its 0.5.
    Swallow(50);  // a level up, and the next threshold is 100 again
    EXPECT_EQ(level->currentLevel.Value(), 1);
    StepFrames(10, 0.05f);
    EXPECT_EQ(Progress(), 0.5f);
}

TEST_F(HoleLevelTest, OneItemWorthTwoLevelsRaisesOneLevelAndTheNextItemTheOther) {
    StepFrames(1, 0.05f);
    const auto from = logLines.size();
    // 35 is past both 10 and 30, yet one raise is good for one level. The second level waits for
    // the next record, whatever it is worth.
    Swallow(35);
    EXPECT_EQ(level->currentLevel.Value(), 1);
    Swallow(1);
    EXPECT_EQ(level->currentLevel.Value(), 2);
    EXPECT_EQ(HoleLogs(from), (std::vector<std::string>{"Level Up", "exp required for next level : 30", "Hole size increased by 0.5",
                                                        "Level Up", "exp required for next level : 60", "Hole size increased by 0.5"}));
    // Two gains of 0.5 on the initial size of 1.
    EXPECT_FLOAT_EQ(opening->holeSize, 2);
}

TEST_F(HoleLevelTest, TheLastLevelUpStillGrowsThenTheRingFillsAndNothingMoreHappens) {
    StepFrames(1, 0.05f);
    const auto from = logLines.size();
    // The totals are 12 and then 32, past the thresholds 10 and 30. An unfinished tween would
    // otherwise still be writing to the ring when the final value is checked.
    for (int experience : {12, 20}) {
        Swallow(experience);
        StepFrames(10, 0.05f);  // lets the ring's tween finish
    }
    Swallow(30);  // 62 ≥ 60: level 3 = maxLevel
    // The last level-up still announces a threshold, the curve's value at rate 1, before it
    // reports the maximum.
    EXPECT_EQ(HoleLogs(from), (std::vector<std::string>{
                                  "Level Up", "exp required for next level : 30", "Hole size increased by 0.5",  //
                                  "Level Up", "exp required for next level : 60", "Hole size increased by 0.5",  //
                                  "Level Up", "exp required for next level : 100", "Hole size increased by 0.5", "Max Level reached"}));
    EXPECT_FLOAT_EQ(opening->holeSize, 2.5f) << "the last level-up grows the hole too";
    EXPECT_EQ(particle->PlayCount(), 3);
    EXPECT_EQ(Rounded(ProgressFrames(3, 0.05f)), Rounded({1, 1, 1})) << "set to 1 one frame later, and left there";

    const auto afterMax = logLines.size();
    // The total of 162 is beyond the announced 100 as well, so it is the maximum level that stops
    // a fourth level-up, not a lack of experience.
    Swallow(100);
    StepFrames(10, 0.05f);
    EXPECT_EQ(level->experience.Value(), 162) << "experience still accumulates";
    EXPECT_EQ(level->currentLevel.Value(), 3);
    EXPECT_TRUE(HoleLogs(afterMax).empty());
    EXPECT_FLOAT_EQ(opening->holeSize, 2.5f);
    EXPECT_FLOAT_EQ(pull->capsuleRadius, 2.5f);
    EXPECT_EQ(particle->PlayCount(), 3);
    // One label for each level-up. No phase was started here, so labels do not depend on the
    // collect phase having begun.
    EXPECT_EQ(LabelsShown().size(), 3u);
    EXPECT_EQ(Progress(), 1.f);
}

TEST_F(HoleLevelTest, AThresholdOfZeroRaisesTheLevelAtStartWithoutGrowth) {
    // Zero experience already meets a threshold of zero, so the level rises while the component
    // starts, before anything is swallowed. It rises once, not on to the maximum, although later
    // thresholds are zero too.
    level->expRequirement.min = level->expRequirement.max = 0;
    StepFrames(1, 0.05f);
    EXPECT_EQ(HoleLogs(0), (std::vector<std::string>{"exp required for next level : 0", "Level Up"}));
    EXPECT_EQ(level->currentLevel.Value(), 1);
    EXPECT_FLOAT_EQ(opening->holeSize, 1);
    EXPECT_FLOAT_EQ(pull->capsuleRadius, 1);
    EXPECT_EQ(particle->PlayCount(), 0);
    EXPECT_TRUE(LabelsShown().empty());
}

TEST_F(HoleLevelTest, ALevelUpWidensHoleAndPullLowersTheColliderAndPullsTheCameraBackInTwentySteps) {
    // Must be set before the first frame, because the level takes the upgrade into the starting
    // size when it starts.
    attributes()->HoleSizeLevel = 0.5f;  // the hole-size curve runs 0..1: the hole starts at 1.5
    StepFrames(1, 0.05f);
    ASSERT_FLOAT_EQ(opening->holeSize, 1.5f);
    const glm::vec3 offset = camera->followOffset;
    const int labels = static_cast<int>(LabelsShown().size());

    // Reaches the threshold 10 exactly. The gain of 0.5 goes on top of the current values: the
    // size from 1.5 to 2, and the pull from its own 1 to 1.5, as the starting upgrade did not
    // touch it.
    Swallow(10);
    EXPECT_FLOAT_EQ(opening->holeSize, 2);
    EXPECT_TRUE(Near(cap->LocalScale(), {2, 2, 2})) << "the cap is set to the size";
    EXPECT_FLOAT_EQ(pull->capsuleRadius, 1.5f);
    EXPECT_TRUE(Near(colliderObject->Position(), {2, -1.25f, -1}));
    EXPECT_EQ(particle->PlayCount(), 1);
    ASSERT_EQ(LabelsShown().size(), static_cast<std::size_t>(labels + 1));
    // The hole's position (2, 0, −1) raised by floatingTextYOffset, 1.5.
    EXPECT_EQ(LabelsShown().back(), "Level Up! at 2.000000,1.500000,-1.000000");

    // (0, 1, −0.5) in 20 steps due 0, 0.05, …, 0.95 s after the level-up: the first frame,
    // 0.05 s later, takes the first two.
    std::vector<float> rise, back;
    glm::vec3 last = camera->followOffset;
    // Even the step due at 0 s waits for the next frame; nothing moves inside the raise.
    EXPECT_EQ(last, offset);
    for (int frame = 0; frame < 24; ++frame) {
        StepFrames(1, 0.05f);
        rise.push_back(camera->followOffset.y - last.y);
        back.push_back(camera->followOffset.z - last.z);
        last = camera->followOffset;
    }
    // Each step is 1 ÷ 20 = 0.05 up and 0.5 ÷ 20 = 0.025 back. The first frame holds two steps and
    // the next 18 hold one each, 20 in all, so 19 frames move and the last five must stand still.
    std::vector<float> expectedRise(24, 0.f), expectedBack(24, 0.f);
    std::fill_n(expectedRise.begin(), 19, 0.05f);
    std::fill_n(expectedBack.begin(), 19, -0.025f);
    expectedRise[0] = 0.1f;
    expectedBack[0] = -0.05f;
    EXPECT_EQ(Rounded(rise), Rounded(expectedRise));
    EXPECT_EQ(Rounded(back), Rounded(expectedBack));
    EXPECT_TRUE(Near(camera->followOffset - offset, {0, 1, -0.5f}));
}

TEST_F(HoleLevelTest, AtStartTheUpgradeLevelEnlargesTheHoleAndSetsTheCameraBackAtOnce) {
    attributes()->HoleSizeLevel = 0.5f;
    cap->SetLocalScale({0.8f, 0.8f, 0.8f});
    StepFrames(1, 0.05f);
    EXPECT_FLOAT_EQ(opening->holeSize, 1.5f);
    // 0.8 + 0.5: at start the upgrade's share is added to the cap's scale, whereas a level-up sets
    // the scale to the hole's size.
    EXPECT_TRUE(Near(cap->LocalScale(), {1.3f, 1.3f, 1.3f})) << "added to the authored scale";
    // Half of zoomOutOnUpgrade, (0, 1, −0.5), added to (0, 10, −8).
    EXPECT_TRUE(Near(camera->followOffset, {0, 11, -8.5f}));
    EXPECT_FLOAT_EQ(pull->capsuleRadius, 1) << "the pull is left as authored";
    EXPECT_TRUE(Near(colliderObject->Position(), {2, -1, -1}));
    EXPECT_EQ(particle->PlayCount(), 0);
    EXPECT_TRUE(LabelsShown().empty());
    StepFrames(5, 0.05f);
    EXPECT_TRUE(Near(camera->followOffset, {0, 11, -8.5f})) << "without animation";
}

TEST_F(HoleLevelTest, ASizeUpgradeSetsSizeAndPullFromTheInitialValuesDroppingTheLevelUps) {
    auto speedUpgrade = MakeUpgrade("HoleSpeedLevel");
    StepFrames(1, 0.05f);
    Swallow(12);
    Swallow(20);
    // 1.5 s, long enough for the camera steps of both level-ups, the last of which is due after
    // 0.95 s. Otherwise they would mix into the offset recorded next.
    StepFrames(30, 0.05f);
    ASSERT_FLOAT_EQ(opening->holeSize, 2);
    ASSERT_FLOAT_EQ(pull->capsuleRadius, 2);
    const glm::vec3 offset = camera->followOffset;
    const glm::vec3 colliderAt = colliderObject->Position();

    speedUpgrade->Apply(*attributes());  // another definition: nothing here
    StepFrames(30, 0.05f);
    EXPECT_FLOAT_EQ(opening->holeSize, 2);
    EXPECT_EQ(camera->followOffset, offset);
    EXPECT_EQ(particle->PlayCount(), 2);

    const auto from = logLines.size();
    sizeUpgrade->Apply(*attributes());  // level 0.1: the curve gives 0.1
    // Computed afresh as 1 + 0.1, so the size falls from 2 to 1.1 and the two level-up gains are
    // gone; the pull follows the same rule.
    EXPECT_FLOAT_EQ(opening->holeSize, 1.1f);
    EXPECT_TRUE(Near(cap->LocalScale(), {1.1f, 1.1f, 1.1f}));
    EXPECT_FLOAT_EQ(pull->capsuleRadius, 1.1f);
    // Unlike the size, the collider moves relative to where it is, so the two earlier pushes stay
    // and a third is added.
    EXPECT_TRUE(Near(colliderObject->Position(), colliderAt + glm::vec3(0, -0.25f, 0)));
    EXPECT_EQ(particle->PlayCount(), 3);
    EXPECT_EQ(LabelsShown().size(), 3u);
    EXPECT_TRUE(HoleLogs(from).empty()) << "no level-up";
    // Only the size is recomputed; the level reached is kept.
    EXPECT_EQ(level->currentLevel.Value(), 2);
    std::vector<float> rise;
    for (int frame = 0; frame < 22; ++frame) {
        const float before = camera->followOffset.y;
        StepFrames(1, 0.05f);
        rise.push_back(camera->followOffset.y - before);
    }
    std::vector<float> expected(22, 0.f);
    std::fill_n(expected.begin(), 19, 0.1f);  // zoomOutOnUpgrade (0, 2, −1) ÷ 20, due every 0.05 s from 0
    expected[0] = 0.2f;
    EXPECT_EQ(Rounded(rise), Rounded(expected));
    EXPECT_TRUE(Near(camera->followOffset - offset, {0, 2, -1}));
}

}  // namespace
