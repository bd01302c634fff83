/*
 * Checks the pulse and shake animations through the Scale and Offset they report. The first
 * stepped frame only starts the animation at rest, so the pose after n frames belongs to n - 1
 * frames of play.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/effects/TweenAnimation.h"
#include "support/WorldFixture.h"

namespace {

using engine::TweenAnimation;
using engine::TweenAnimationKind;

constexpr float dt = 0.125f;

class TweenAnimationTest : public testing_support::WorldFixture {
protected:
    TweenAnimation* AddAnimation(TweenAnimationKind kind, int loops) {
        auto* animation = Make("animated")->AddComponent<TweenAnimation>();
        animation->kind = kind;
        animation->loops = loops;
        animation->duration = 0.5f;
        animation->amplitude = 0.2f;
        return animation;
    }
};

TEST_F(TweenAnimationTest, PulseSwellsOncePerLoopAndRestsAfterTheLast) {
    auto* pulse = AddAnimation(TweenAnimationKind::Pulse, 2);
    StepFrames(1, dt);  // Start plays it
    EXPECT_TRUE(pulse->IsPlaying());
    EXPECT_EQ(pulse->Scale(), glm::vec3(1));
    const float quarter = 1.f + 0.2f * std::sin(3.14159265f / 4.f);
    // Scale follows 1 + 0.2 × sin(π × progress), with progress growing by 0.125 / 0.5 = 0.25 a
    // frame. The 1 in the middle is the seam between the two loops; the eighth frame of play ends
    // the second.
    const float expected[] = {quarter, 1.2f, quarter, 1.f, quarter, 1.2f, quarter};
    for (float scale : expected) {
        StepFrames(1, dt);
        EXPECT_NEAR(pulse->Scale().x, scale, 1e-5f);
    }
    StepFrames(1, dt);
    EXPECT_FALSE(pulse->IsPlaying());
    EXPECT_EQ(pulse->Scale(), glm::vec3(1));
}

TEST_F(TweenAnimationTest, PauseHoldsThePoseAndRestartPlaysFromTheBeginning) {
    auto* pulse = AddAnimation(TweenAnimationKind::Pulse, -1);
    // One starting frame and two of play stop at half a loop, the peak of 1.2.
    StepFrames(3, dt);
    pulse->Pause();
    StepFrames(5, dt);
    EXPECT_NEAR(pulse->Scale().x, 1.2f, 1e-5f);
    pulse->Restart();
    // Restart resets the pose at once, without waiting for a frame, and also lifts the pause.
    EXPECT_EQ(pulse->Scale(), glm::vec3(1));
    StepFrames(40, dt);
    EXPECT_TRUE(pulse->IsPlaying()) << "loops -1 plays forever";
}

TEST_F(TweenAnimationTest, ShakeWobblesWithinItsAmplitudeAndEndsAtRest) {
    auto* shake = AddAnimation(TweenAnimationKind::Shake, 1);
    StepFrames(1, dt);
    bool moved = false;
    for (int i = 0; i < 3; ++i) {
        StepFrames(1, dt);
        // Each of x and y may reach the amplitude, so the diagonal bounds the length at 0.2 × √2,
        // about 0.28.
        EXPECT_LE(glm::length(shake->Offset()), 0.2f * std::sqrt(2.f));
        EXPECT_EQ(shake->Offset().z, 0.f);
        // Movement in a single frame is enough, since a wobble can pass near zero just when it is
        // sampled.
        moved = moved || glm::length(shake->Offset()) > 0.01f;
        EXPECT_EQ(shake->Scale(), glm::vec3(1));
    }
    EXPECT_TRUE(moved);
    StepFrames(1, dt);
    EXPECT_EQ(shake->Offset(), glm::vec3(0));
}

}  // namespace
