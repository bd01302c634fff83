/*
 * Checks bursts of particles: their launch values, flight, removal and use of randomness. Play
 * creates the particles at the object's position, and the effect's update in later frames moves
 * and ages them. Draws come from the shared generator behind engine::Random, so tests that compare
 * bursts seed it right before each Play.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/scene/ComponentRegistry.h"
#include "support/WorldFixture.h"

namespace {

using engine::ParticleEffect;

constexpr float dt = 0.125f;

class ParticleEffectTest : public testing_support::WorldFixture {
protected:
    ParticleEffect* AddEffect(glm::vec3 position) {
        auto* object = Make("burst");
        object->SetPosition(position);
        auto* effect = object->AddComponent<ParticleEffect>();
        effect->count = 5;
        effect->lifetime = 0.5f;
        effect->speed = 2.f;
        return effect;
    }
};

TEST_F(ParticleEffectTest, APlayBurstsFromTheObjectAndTheParticlesFlyUntilTheirLifetime) {
    auto* effect = AddEffect({1, 0, 2});
    StepFrames(2, dt);
    effect->Play();
    EXPECT_EQ(effect->PlayCount(), 1);
    EXPECT_EQ(effect->LastPlayTime(), 0.25);
    ASSERT_EQ(effect->Particles().size(), 5u);
    // This is a copy, so it keeps the launch values while the effect's own particles move on.
    const auto launched = effect->Particles();
    for (const auto& p : launched) {
        EXPECT_EQ(p.position, glm::vec3(1, 0, 2));
        EXPECT_GT(p.velocity.y, 0.f);
        // Launch speeds lie between 0.6 and 1 times the set speed, here 1.2 to 2; the small margin
        // allows for rounding in the length.
        EXPECT_GE(glm::length(p.velocity), 2.f * 0.6f - 1e-5f);
        EXPECT_LE(glm::length(p.velocity), 2.f + 1e-5f);
    }
    StepFrames(1, dt);
    for (std::size_t i = 0; i < launched.size(); ++i) {
        EXPECT_EQ(effect->Particles()[i].age, dt);
        EXPECT_EQ(effect->Particles()[i].position, launched[i].position + launched[i].velocity * dt);
    }
    // Ages reach 0.375 here, short of the 0.5 s lifetime. The next frame brings them to exactly
    // 0.5, which already counts as over.
    StepFrames(2, dt);
    EXPECT_EQ(effect->Particles().size(), 5u);
    StepFrames(1, dt);
    EXPECT_TRUE(effect->Particles().empty());
}

// Plays an effect from its own update, ahead of the effect's update in the same frame.
struct PlayInUpdate : engine::Component {
    HOLE_COMPONENT(PlayInUpdate)
    ParticleEffect* effect = nullptr;
    void Update() override { effect->Play(); }
};

TEST_F(ParticleEffectTest, ParticlesBornInAFrameWaitForTheNextOneToMove) {
    // The player is made before the effect, which puts its update first. The effect's own update
    // then runs in the frame of the burst and must leave the newborn particles at age 0.
    auto* player = Make("player")->AddComponent<PlayInUpdate>();
    player->effect = AddEffect({0, 0, 0});
    StepFrames(1, dt);
    ASSERT_EQ(player->effect->Particles().size(), 5u);
    EXPECT_EQ(player->effect->Particles().front().age, 0.f);
    // Left active, the player would start another burst in the next frame, mixing new particles
    // with the ones being watched.
    player->Object()->SetActive(false);
    StepFrames(1, dt);
    EXPECT_EQ(player->effect->Particles().front().age, dt);
}

TEST_F(ParticleEffectTest, TheSameSeedGivesTheSameBurst) {
    auto* first = AddEffect({0, 0, 0});
    auto* second = AddEffect({0, 0, 0});
    engine::Random::Seed(42);
    first->Play();
    engine::Random::Seed(42);
    second->Play();
    for (std::size_t i = 0; i < first->Particles().size(); ++i)
        EXPECT_EQ(first->Particles()[i].velocity, second->Particles()[i].velocity);
}

TEST_F(ParticleEffectTest, EachParticleTakesItsOwnDrawSoBurstsSpreadAndSeedsDiffer) {
    auto velocities = [this](std::uint64_t seed) {
        // A new effect for each call starts without particles, so the result holds just this
        // burst.
        auto* effect = AddEffect({0, 0, 0});
        engine::Random::Seed(seed);
        effect->Play();
        std::vector<glm::vec3> out;
        for (const auto& p : effect->Particles()) out.push_back(p.velocity);
        return out;
    };
    const auto burst = velocities(42);
    ASSERT_EQ(burst.size(), 5u);
    for (std::size_t i = 1; i < burst.size(); ++i) {
        // Directions apart by more than a degree, speeds by more than a part in a thousand.
        EXPECT_LT(glm::dot(glm::normalize(burst[i]), glm::normalize(burst[0])), 0.9998f) << "particle " << i << " flies its own way";
        EXPECT_GT(std::abs(glm::length(burst[i]) - glm::length(burst[0])), 2e-3f) << "particle " << i << " at its own speed";
    }
    EXPECT_NE(velocities(43), burst) << "another seed, another burst";
}

}  // namespace
