/*
 * Checks two timed effects: a shower that launches staggered coins and drops each on arrival, and
 * a shrink that ends by destroying its object. Both advance only as the fixture steps frames.
 */
#include <gtest/gtest.h>

#include "engine/effects/CoinShower.h"
#include "engine/effects/ShrinkAway.h"
#include "support/WorldFixture.h"

namespace {

constexpr float dt = 0.1f;

class CoinShowerTest : public testing_support::WorldFixture {
protected:
    CoinShowerTest() {
        shower = Make("Counter")->AddComponent<engine::CoinShower>();
        shower->flightSeconds = 0.5f;
        shower->stagger = 0.1f;
        shower->maxCoins = 4;
        StepFrames(1, dt);
    }
    engine::CoinShower* shower = nullptr;
};

TEST_F(CoinShowerTest, ALaunchSendsItsCoinsOneAfterAnotherAndForgetsEachOnArrival) {
    struct Case {
        int coins;
        std::size_t sent;
    };
    // One shower serves all the cases, so each must end with no coins left or the next count would
    // be wrong. Nine coins are cut to maxCoins, 4.
    for (const Case c : {Case{0, 0}, Case{-3, 0}, Case{3, 3}, Case{9, 4}}) {
        SCOPED_TRACE(c.coins);
        shower->Launch({1, 2, 3}, c.coins);
        ASSERT_EQ(shower->Coins().size(), c.sent);
        const double now = Now();
        for (std::size_t i = 0; i < c.sent; ++i) {
            EXPECT_EQ(shower->Coins()[i].from, glm::vec3(1, 2, 3));
            // Progress is in units of the flight time: 0.1 s of stagger over 0.5 s of flight is
            // 0.2, so the third coin starts at -0.4.
            EXPECT_NEAR(shower->Progress(shower->Coins()[i], now), -0.2f * static_cast<float>(i), 1e-4f) << "leaves one stagger after the one before";
        }
        Advance(shower->LaunchSeconds(c.coins) - 0.05, 0.01f);
        EXPECT_EQ(shower->Coins().empty(), c.sent <= 1) << "the last coin is still in the air";
        Advance(0.1, 0.01f);
        EXPECT_TRUE(shower->Coins().empty());
    }
}

TEST_F(CoinShowerTest, ShrinkingAwayTakesItsTimeThenDestroysTheObject) {
    auto* object = Make("Apple");
    object->SetLocalScale(glm::vec3(2.f));
    engine::Ref<engine::SceneObject> alive(object);
    engine::ShrinkAway::Begin(*object, 0.4f);
    engine::ShrinkAway::Begin(*object, 5.f);  // a second call changes nothing
    StepFrames(2, dt);
    // Progress 0.5 squared leaves 2 × 0.75 = 1.5. Had the second Begin taken over with 5 s, the
    // scale would still be close to 2.
    EXPECT_NEAR(object->LocalScale().x, 2.f * (1.f - 0.5f * 0.5f), 1e-4f) << "half its time gone";
    StepFrames(2, dt);
    EXPECT_FALSE(alive);
}

}  // namespace
