#include <algorithm>
#include <cmath>

#include "OpeningGround.h"
#include "PhysicsTest.h"

namespace engine {
namespace {

// A 10 m ground of 0.2 m quads (5,000 triangles), in tiles of about 2 m.
class PhysicsMeshCollider : public PhysicsTest {
protected:
    PhysicsMeshCollider() { CreateGround(ground.mesh); }

    OpeningGround ground{10, 50};
};

TEST_F(PhysicsMeshCollider, BodiesRestOnVerticesEdgesAndTileBordersWithoutSinking) {
    struct Spot {
        const char* what;
        glm::vec2 at;
    } spots[] = {
        {"inside a triangle", {0.05f, 0.05f}}, {"on a diagonal", {0.1f, 0.1f}}, {"on a grid line", {0.1f, 0.f}},
        {"on a vertex", {0.f, 0.f}},           {"on a tile border", {1.f, 0.1f}},
    };
    // Rows a whole number of quads apart keep the same place on the triangles.
    auto ballAt = [&](std::size_t i) { return glm::vec3(spots[i].at.x, 0.1f, spots[i].at.y - 4 + 0.8f * float(i)); };
    auto boxAt = [&](std::size_t i) { return ballAt(i) + glm::vec3(2, 0, 0); };
    std::vector<SceneObject*> balls, boxes;
    for (std::size_t i = 0; i < std::size(spots); ++i) {
        balls.push_back(CreateSphere(ballAt(i) + glm::vec3(0, 0.2f, 0), 0.1f, 1));
        boxes.push_back(CreateBox(boxAt(i) + glm::vec3(0, 0.2f, 0), glm::vec3(0.2f), 1));
    }
    Simulate(1);
    for (std::size_t i = 0; i < std::size(spots); ++i) {
        SCOPED_TRACE(spots[i].what);
        const glm::vec3 ball = balls[i]->Position(), box = boxes[i]->Position();
        EXPECT_TRUE(Near(ball, ballAt(i), 0.002f));
        EXPECT_TRUE(Near(box, boxAt(i), 0.002f));
        Simulate(0.5f);
        EXPECT_TRUE(Near(balls[i]->Position(), ball, 1e-4f)) << "still";
        EXPECT_TRUE(Near(boxes[i]->Position(), box, 1e-4f)) << "still";
    }
}

TEST_F(PhysicsMeshCollider, BodiesCrossEdgesAndTileBordersWithoutBumps) {
    auto* ball = CreateSphere({-4, 0.1f, 0.13f}, 0.1f, 1, "ball");
    auto* box = CreateBox({-4, 0.1f, 1.07f}, glm::vec3(0.2f), 1, "box");
    Simulate(0.2f);
    Body(ball).SetVelocity({4, 0, 0.5f});
    Body(box).SetVelocity({4, 0, 0.5f});
    float ballLow = 1, ballHigh = 0, boxLow = 1, boxHigh = 0, fastestRise = 0;
    for (int i = 0; i < 100; ++i) {
        Step();
        ballLow = std::min(ballLow, ball->Position().y);
        ballHigh = std::max(ballHigh, ball->Position().y);
        boxLow = std::min(boxLow, box->Position().y);
        boxHigh = std::max(boxHigh, box->Position().y);
        fastestRise = std::max({fastestRise, Body(ball).Velocity().y, Body(box).Velocity().y});
    }
    EXPECT_GT(ball->Position().x, 2.f) << "rolled across several tiles";
    EXPECT_GT(box->Position().x, -3.f) << "slid across many edges";
    EXPECT_NEAR(ballLow, 0.1f, 0.003f);
    EXPECT_NEAR(ballHigh, 0.1f, 0.003f);
    EXPECT_NEAR(boxLow, 0.1f, 0.003f);
    EXPECT_NEAR(boxHigh, 0.1f, 0.003f);
    EXPECT_LT(fastestRise, 0.05f);
}

TEST_F(PhysicsMeshCollider, ABodyOverAnOpeningFallsAndOneElsewhereKeepsResting) {
    auto* over = CreateSphere({1.5f, 0.1f, 1.5f}, 0.1f, 1, "over");
    auto* beside = CreateSphere({3.1f, 0.1f, 1.5f}, 0.1f, 1, "beside");
    Simulate(3);
    ASSERT_TRUE(Body(over).IsSleeping());
    ASSERT_TRUE(Body(beside).IsSleeping());
    const glm::vec3 rest = beside->Position();
    ground.MoveOpening({1.5f, 1.5f}, 0.5f);
    Simulate(1);
    EXPECT_LT(over->Position().y, -1.f);
    EXPECT_EQ(beside->Position(), rest);
}

TEST_F(PhysicsMeshCollider, AnOpeningMovingEveryFrameDropsWhatItPassesUnder) {
    auto* inPath = CreateSphere({2, 0.1f, 0.05f}, 0.1f, 1, "inPath");
    auto* offPath = CreateSphere({2, 0.1f, 1.5f}, 0.1f, 1, "offPath");
    Simulate(3);
    const glm::vec3 rest = offPath->Position();
    for (int i = 0; i < 100; ++i) {
        ground.MoveOpening({-3 + 0.06f * float(i), 0}, 0.6f);
        Step();
    }
    EXPECT_LT(inPath->Position().y, -1.f);
    EXPECT_TRUE(Near(offPath->Position(), rest, 1e-4f));
}

TEST_F(PhysicsMeshCollider, GroundRaisedAboveItsFirstBoundsHoldsBodies) {
    for (auto& v : ground.mesh->vertices)
        if (std::abs(v.x) < 1.5f && std::abs(v.z) < 1.5f) v.y = 2.f;
    ground.mesh->Touch();
    auto* ball = CreateSphere({0, 3, 0}, 0.1f, 1);
    Simulate(1.5f);
    EXPECT_NEAR(ball->Position().y, 2.1f, 0.003f);
}

}  // namespace
}  // namespace engine
