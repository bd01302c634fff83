/*
 * Checks how tweens start, finish, get killed and stop with their target. The Tween functions
 * register the work and the runner, added to the world as a system, advances it each frame; the
 * returned handle is for chaining settings, killing or asking whether it is active. Dropping the
 * handle does not stop the tween, as several tests rely on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/effects/TweenRunner.h"
#include "engine/effects/Tweens.h"
#include "engine/ui/FillImage.h"
#include "rx/Sources.h"
#include "support/WorldFixture.h"

namespace {

using engine::Ease;
using engine::Tween;

constexpr float dt = 0.125f;

class TweenRunnerTest : public testing_support::WorldFixture {
protected:
    TweenRunnerTest() { world.AddSystem(&runner); }
    // The runner is a member and goes before the base's world, which must not keep a pointer to
    // it.
    ~TweenRunnerTest() override { world.RemoveSystem(&runner); }

    Tween TweenValue(float to, float duration) {
        // Both callbacks capture the fixture, so a tween made here must not be advanced after the
        // fixture is gone.
        return engine::TweenFloat([this] { return value; }, [this](float v) { value = v; }, to, duration);
    }
    // The value read after each of `frames` frames.
    std::vector<float> ValuesOver(int frames) {
        std::vector<float> seen;
        for (int i = 0; i < frames; ++i) {
            StepFrames(1, dt);
            seen.push_back(value);
        }
        return seen;
    }

    engine::TweenRunner runner;
    float value = 0.f;
};

TEST_F(TweenRunnerTest, ATweenMovesFromTheFrameAfterItWasMadeAndCompletesOnceAtItsEnd) {
    int completions = 0;
    // Take(1) makes the tween inside the first frame's update. That frame must still read 0, and
    // the next one moves by a quarter.
    rx::EveryUpdate().Take(1).Subscribe([&](rx::Unit) {
        TweenValue(1.f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    });
    EXPECT_EQ(ValuesOver(6), (std::vector<float>{0.f, 0.25f, 0.5f, 0.75f, 1.f, 1.f}));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenRunnerTest, DefaultEaseIsOutQuadAndTheEndValueIsExact) {
    value = 0.1f;
    auto tween = TweenValue(0.7f, 0.5f);
    StepFrames(1, dt);
    // OutQuad at 0.25 is 1 - 0.75² = 0.4375, so the value is about 0.3625.
    EXPECT_FLOAT_EQ(value, 0.1f + 0.6f * engine::ApplyEase(Ease::OutQuad, 0.25f));
    StepFrames(3, dt);
    // The exact comparison is deliberate: start plus difference can miss 0.7 by a rounding step,
    // so the end value has to be written as given.
    EXPECT_EQ(value, 0.7f);
    EXPECT_FALSE(tween.IsActive());
    bool late = false;
    tween.OnComplete([&] { late = true; });
    EXPECT_TRUE(late) << "a completion action added after the end runs at once";
}

TEST_F(TweenRunnerTest, AKilledTweenStaysWhereItIsAndNeverCompletes) {
    bool completed = false;
    auto tween = TweenValue(1.f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
    StepFrames(2, dt);
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
    StepFrames(4, dt);
    // Two of four linear frames had run when it was killed, and the value is neither reset nor
    // moved to the end.
    EXPECT_EQ(value, 0.5f);
    EXPECT_FALSE(completed);
}

TEST_F(TweenRunnerTest, DestroyingTheTargetsObjectStopsItsTweens) {
    auto* mover = Make("mover");
    auto* image = Make("bar")->AddComponent<engine::FillImage>();
    bool completed = false;
    auto move = engine::TweenLocalPosition(mover, {4, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
    auto fill = engine::TweenFillAmount(image, 0.f, 0.5f);
    StepFrames(1, dt);
    // A quarter of the way to x = 4. Checking it first proves the tween was running before its
    // object is destroyed.
    EXPECT_EQ(mover->LocalPosition(), glm::vec3(1, 0, 0));
    engine::SceneObject::Destroy(mover);
    engine::SceneObject::Destroy(image->Object());
    StepFrames(1, dt);  // the objects are destroyed at the end of this frame
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fill.IsActive());
    StepFrames(4, dt);
    EXPECT_FALSE(completed);
}

TEST_F(TweenRunnerTest, MaterialAndFillTweensReachTheirTargets) {
    auto material = std::make_shared<engine::Material>();
    material->SetFloat("_Progress", 0.2f);
    auto* image = Make("bar")->AddComponent<engine::FillImage>();
    engine::TweenMaterialFloat(material, "_Progress", 0.9f, 0.25f);
    engine::TweenFillAmount(image, 0.3f, 0.f);
    StepFrames(1, dt);
    EXPECT_EQ(image->fillAmount, 0.3f) << "a zero duration completes in the first update";
    // 0.25 s takes two frames, so after one the material is still on its way while the zero-length
    // fill is done.
    EXPECT_NE(material->GetFloat("_Progress"), 0.9f);
    StepFrames(1, dt);
    EXPECT_EQ(material->GetFloat("_Progress"), 0.9f);
}

}  // namespace
