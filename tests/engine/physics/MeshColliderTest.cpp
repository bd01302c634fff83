/*
 * Drops spheres and boxes on mesh grounds and checks that they rest, roll, slide, fall and sleep
 * as the surface demands, also while its vertices move. A fixture gives the world its mesh through
 * CreateGround and keeps a pointer to the same mesh, so a later MoveOpening or MoveCorner edits
 * the geometry the collider already uses. The usual order is to place bodies, simulate until they
 * sleep, edit the ground, step again and compare positions. Where exact behaviour is hard to
 * state, a twin on a flat box or a mirrored ground gives the expected result.
 */
#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/gtc/constants.hpp>

#include "OpeningGround.h"
#include "PhysicsTest.h"
#include "engine/physics/bullet/TiledTriangleMesh.h"

namespace engine {
namespace {

// A 10 m ground of 0.2 m quads (5,000 triangles), in a few tiles.
class PhysicsMeshCollider : public PhysicsTest {
protected:
    // The members of this class are initialized before the constructor body runs, so the mesh is
    // already filled when the collider takes it.
    PhysicsMeshCollider() { CreateGround(ground.mesh); }

    // The x of a border between tiles, inside the ground.
    float TileBorder() const {
        // Tiles the same vertices separately, at scale 1, just to learn where the borders fall.
        TiledTriangleMesh tiles(ground.mesh->vertices, ground.mesh->indices, glm::vec3(1));
        float border = 5;
        for (int tile = 0; tile < tiles.TileCount(); ++tile) {
            btVector3 min, max;
            tiles.TileShape(tile).getAabb(btTransform::getIdentity(), min, max);
            // Tiles along the left edge start at x = -5, which is the ground's end and no border
            // between tiles. Of the rest the smallest start wins; with none, the result stays at
            // 5, the right edge, which the test's ASSERT_LT rejects.
            if (min.x() > -4.9f) border = std::min(border, min.x());
        }
        return border;
    }

    // Vertices lie at multiples of 0.2 from -5 to 5, so (0, 0) is a vertex, and each quad's
    // diagonal runs from its +x corner to its +z corner.
    OpeningGround ground{10, 50};
};

// The quad at the origin is cut along x + z = 0.2: (0.05, 0.05) sums to 0.1 and is inside a
// triangle, (0.1, 0.1) is on the diagonal. Bodies are placed at their expected resting height, so
// any push from an inner edge shows as a sideways or upward error, or as a body that fails to
// sleep.
TEST_F(PhysicsMeshCollider, BodiesComeToRestOnVerticesEdgesAndTileBordersAsOnFlatGround) {
    struct Spot {
        const char* what;
        glm::vec2 at;
    } spots[] = {
        {"inside a triangle", {0.05f, 0.05f}},
        {"on a diagonal", {0.1f, 0.1f}},
        {"on a grid line", {0.1f, 0.f}},
        {"on a vertex", {0.f, 0.f}},
        {"on a tile border", {TileBorder(), 0.1f}},
    };
    // Boxes stand 2 m further along x than the balls, so a border below 2 keeps them under 4, well
    // inside the ground's edge at 5.
    ASSERT_LT(TileBorder(), 2.f);
    // Rows a whole number of quads apart keep the same place on the triangles.
    auto ballAt = [&](std::size_t i) { return glm::vec3(spots[i].at.x, 0.1f, spots[i].at.y - 4 + 0.8f * float(i)); };
    // An offset of 2 m is ten quads. Half of the box's 0.2 edge equals the ball's radius, so both
    // rest with their centres at 0.1.
    auto boxAt = [&](std::size_t i) { return ballAt(i) + glm::vec3(2, 0, 0); };
    // Put down a millimetre above the ground.
    std::vector<SceneObject*> balls, boxes;
    for (std::size_t i = 0; i < std::size(spots); ++i) {
        balls.push_back(CreateSphere(ballAt(i) + glm::vec3(0, 0.001f, 0), 0.1f, 1));
        boxes.push_back(CreateBox(boxAt(i) + glm::vec3(0, 0.001f, 0), glm::vec3(0.2f), 1));
    }
    Simulate(3);
    std::vector<glm::vec3> rest;
    for (std::size_t i = 0; i < std::size(spots); ++i) {
        SCOPED_TRACE(spots[i].what);
        EXPECT_TRUE(Near(balls[i]->Position(), ballAt(i), 0.001f));
        EXPECT_TRUE(Near(boxes[i]->Position(), boxAt(i), 0.001f));
        EXPECT_TRUE(Body(balls[i]).IsSleeping() && Body(boxes[i]).IsSleeping()) << "settled";
        // Ball and box alternate in this list, hence the indices 2 * i and 2 * i + 1 below.
        rest.push_back(balls[i]->Position());
        rest.push_back(boxes[i]->Position());
    }
    // Sleeping bodies must not creep at all, so the second comparison is exact and has no
    // tolerance.
    Simulate(1);
    for (std::size_t i = 0; i < std::size(spots); ++i) {
        SCOPED_TRACE(spots[i].what);
        EXPECT_EQ(balls[i]->Position(), rest[2 * i]);
        EXPECT_EQ(boxes[i]->Position(), rest[2 * i + 1]);
    }
}

TEST_F(PhysicsMeshCollider, BodiesCrossEdgesAndTileBordersAsOnFlatGround) {
    // The top of this box is at y = 0 like the mesh, and it lies 20 m further along z. Both runs
    // start from the same x and the same z offset, so differences come from the surface alone.
    CreateBox({0, -0.5f, 20}, {10, 1, 10}, 0, "flat");
    struct Run {
        SceneObject* ball;
        SceneObject* box;
        // Lows start above and highs below the bodies' height of about 0.1, so the first sample
        // replaces them. The rise starts at 0, so downward speeds never count.
        float ballLow = 1, ballHigh = 0, boxLow = 1, boxHigh = 0, fastestRise = 0;
    } mesh{CreateSphere({-4, 0.1f, 0.13f}, 0.1f, 1), CreateBox({-4, 0.1f, 1.07f}, glm::vec3(0.2f), 1)},
        flat{CreateSphere({-4, 0.1f, 20.13f}, 0.1f, 1), CreateBox({-4, 0.1f, 21.07f}, glm::vec3(0.2f), 1)};
    // Ten steps let the bodies settle before they are set moving, which keeps the landing out of
    // the measured heights.
    Simulate(0.2f);
    for (Run* run : {&mesh, &flat}) {
        Body(run->ball).maxAngularVelocity = 100;  // rolling at 4 m/s on a radius of 0.1 takes 40 rad/s
        Body(run->ball).SetVelocity({4, 0, 0.5f});
        Body(run->box).SetVelocity({4, 0, 0.5f});
    }
    // 100 steps are 2 s. At 4 m/s that is 8 m at most, from x = -4 to 4, so no body runs off the
    // ground's edge at 5.
    for (int i = 0; i < 100; ++i) {
        Step();
        for (Run* run : {&mesh, &flat}) {
            run->ballLow = std::min(run->ballLow, run->ball->Position().y);
            run->ballHigh = std::max(run->ballHigh, run->ball->Position().y);
            run->boxLow = std::min(run->boxLow, run->box->Position().y);
            run->boxHigh = std::max(run->boxHigh, run->box->Position().y);
            // A bump on an inner edge may lift a body too little to show in its height, but it
            // gives it an upward speed.
            run->fastestRise = std::max({run->fastestRise, Body(run->ball).Velocity().y, Body(run->box).Velocity().y});
        }
    }
    EXPECT_GT(mesh.ball->Position().x, 1.f) << "rolled across several tiles";
    EXPECT_NEAR(mesh.ball->Position().x, flat.ball->Position().x, 0.05f);
    EXPECT_NEAR(mesh.box->Position().x, flat.box->Position().x, 0.1f) << "slid across many edges, within 3%";
    EXPECT_NEAR(mesh.ballLow, 0.1f, 0.001f);
    EXPECT_NEAR(mesh.ballHigh, 0.1f, 0.001f);
    // The box may rock on either ground, so its limits come from the flat run and not from a fixed
    // height.
    EXPECT_GE(mesh.boxLow, flat.boxLow - 0.001f);
    EXPECT_LE(mesh.boxHigh, flat.boxHigh + 0.001f);
    EXPECT_LE(mesh.fastestRise, flat.fastestRise + 0.02f);
}

// Swapping two indices of a triangle reverses its winding and so turns its normal from up to down.
// Bodies must still be held from above, whether they rest or roll.
TEST_F(PhysicsMeshCollider, AGroundWoundTheOtherWayActsTheSame) {
    OpeningGround flipped(10, 50);
    // The swap comes before CreateGround, so the collider is given the reversed triangles from the
    // start.
    for (std::size_t t = 0; t < flipped.mesh->indices.size(); t += 3)
        std::swap(flipped.mesh->indices[t + 1], flipped.mesh->indices[t + 2]);
    CreateGround(flipped.mesh)->SetPosition({0, 0, 20});
    std::vector<std::pair<SceneObject*, SceneObject*>> pairs;  // on this ground, on the flipped one
    for (glm::vec3 at : {glm::vec3(0.1f, 0.101f, 0.1f), glm::vec3(-3, 0.101f, 2.05f)}) {
        pairs.emplace_back(CreateSphere(at, 0.1f, 1), CreateSphere(at + glm::vec3(0, 0, 20), 0.1f, 1));
        pairs.emplace_back(CreateBox(at + glm::vec3(1, 0, 0), glm::vec3(0.2f), 1),
                           CreateBox(at + glm::vec3(1, 0, 20), glm::vec3(0.2f), 1));
    }
    const glm::vec3 rolling(-4, 0.101f, 3.13f);
    pairs.emplace_back(CreateSphere(rolling, 0.1f, 1), CreateSphere(rolling + glm::vec3(0, 0, 20), 0.1f, 1));
    Body(pairs.back().first).SetVelocity({3, 0, 0.3f});
    Body(pairs.back().second).SetVelocity({3, 0, 0.3f});
    Simulate(2);
    for (auto [here, there] : pairs) {
        EXPECT_NEAR(there->Position().y, here->Position().y, 0.001f);
        // Taking off the 20 m between the grounds puts both bodies of a pair in the same
        // coordinates.
        EXPECT_TRUE(Near(there->Position() - glm::vec3(0, 0, 20), here->Position(), 0.003f));
    }
}

// The opening drops vertices within 0.5 of its centre, and triangles sharing one slope down up to
// a quad further, to about 0.78. The second ball is 1.6 away, so nothing under it changes and its
// position must stay exactly equal.
TEST_F(PhysicsMeshCollider, ABodyOverAnOpeningFallsAndOneElsewhereKeepsResting) {
    auto* over = CreateSphere({1.5f, 0.1f, 1.5f}, 0.1f, 1, "over");
    auto* beside = CreateSphere({3.1f, 0.1f, 1.5f}, 0.1f, 1, "beside");
    Simulate(3);
    // Sleep is asserted first because the edit itself has to wake the ball that loses its ground.
    ASSERT_TRUE(Body(over).IsSleeping());
    ASSERT_TRUE(Body(beside).IsSleeping());
    const glm::vec3 rest = beside->Position();
    ground.MoveOpening({1.5f, 1.5f}, 0.5f);
    Simulate(1);
    EXPECT_LT(over->Position().y, -1.f);
    EXPECT_EQ(beside->Position(), rest);
}

// A flat square ground with a round opening: a ring of vertices joined by a strip of quads
// to as many vertices on the square's border, as the levels' grounds are made.
std::shared_ptr<Mesh> RingGround(float half, float radius, int segments = 48) {
    // The vertex order carries the strip: the rim is 0 to segments - 1, and the border vertex in
    // the same direction as rim vertex i is segments + i.
    auto mesh = std::make_shared<Mesh>();
    for (int i = 0; i < segments; ++i) {
        const float a = 2 * glm::pi<float>() * float(i) / float(segments);
        mesh->vertices.push_back({radius * std::cos(a), 0, radius * std::sin(a)});
    }
    for (int i = 0; i < segments; ++i) {
        const float a = 2 * glm::pi<float>() * float(i) / float(segments);
        const glm::vec2 d(std::cos(a), std::sin(a));
        // Stretches the direction until its larger component equals half, which puts the point on
        // the square. At 45 degrees, d is (0.707, 0.707) and t is 4 / 0.707, giving the corner (4,
        // 4). With 48 segments, i = 6 hits that corner exactly.
        const float t = half / std::max(std::abs(d.x), std::abs(d.y));
        mesh->vertices.push_back({d.x * t, 0, d.y * t});
    }
    const auto n = std::uint32_t(segments);
    for (std::uint32_t i = 0; i < n; ++i) {
        // Wraps the last quad back to the first vertices: for i = 47 of 48, j is 0.
        const std::uint32_t j = (i + 1) % n;
        mesh->indices.insert(mesh->indices.end(), {i, j, n + j, i, n + j, n + i});  // as the level grounds wind
    }
    mesh->Touch();
    return mesh;
}

// What decides is whether the centre is over the opening and whether the ball fits through. With
// radius 0.65 and offset 0.85 most of its far side is over the ground, yet it has to tip in. With
// radius 1.2 and the centre on the axis, the rim holds it at sqrt(1.2² - 0.9²), about 0.79, so its
// height stays above 0.
TEST_F(PhysicsMeshCollider, ABallWhoseCentreIsOverTheOpeningTipsInOverTheRimAndAWiderOneRestsOnIt) {
    struct Case {
        const char* name;
        float radius, offset;  // of the ball, from the opening's centre (its radius is 0.9)
        bool fallsIn;
    };
    const Case cases[] = {
        {"small, near the rim", 0.25f, 0.8f, true},
        {"small, beside the rim on the ground", 0.25f, 1.0f, false},
        {"big, centred", 0.65f, 0.1f, true},
        {"big, leaning over the rim", 0.65f, 0.6f, true},
        {"big, its centre just inside the rim", 0.65f, 0.85f, true},
        {"wider than the opening, centred", 1.2f, 0, false},
        {"wider than the opening, off centre", 1.2f, 0.5f, false},
    };
    std::vector<std::pair<const Case*, SceneObject*>> balls;
    // Grounds are 8 m wide and 20 m apart, starting at x = 16, so they touch neither each other
    // nor the fixture's ground, which ends at 5.
    float x = 20;
    for (const auto& c : cases) {
        CreateGround(RingGround(4, 0.9f))->SetPosition({x, 0, 0});
        balls.emplace_back(&c, CreateSphere({x + c.offset, c.radius + 0.001f, 0}, c.radius, 1));
        x += 20;
    }
    Simulate(2);
    for (auto& [c, ball] : balls) {
        SCOPED_TRACE(c->name);
        if (c->fallsIn) {
            EXPECT_LT(ball->Position().y, -2.f);
        } else {
            EXPECT_GT(ball->Position().y, 0.f) << "rests on the ground or on the rim";
        }
    }
}

// The opening travels from x = -3 to 2.94 at 0.06 a step. It reaches the ball at x = 2 around i =
// 74 and has passed it by i = 94, so the ball has about 20 steps to drop before the ground closes
// again. The other ball is 0.9 beyond the opening's edge.
TEST_F(PhysicsMeshCollider, AnOpeningMovingEveryFrameDropsWhatItPassesUnder) {
    auto* inPath = CreateSphere({2, 0.1f, 0.05f}, 0.1f, 1, "inPath");
    auto* offPath = CreateSphere({2, 0.1f, 1.5f}, 0.1f, 1, "offPath");
    Simulate(3);
    const glm::vec3 rest = offPath->Position();
    for (int i = 0; i < 100; ++i) {
        // Moved before the step, so the step already collides with the new surface.
        ground.MoveOpening({-3 + 0.06f * float(i), 0}, 0.6f);
        Step();
    }
    EXPECT_LT(inPath->Position().y, -1.f);
    EXPECT_TRUE(Near(offPath->Position(), rest, 1e-4f));
}

// A fast body's predictive contacts outlive its step; the body may be gone before the next.
TEST_F(PhysicsMeshCollider, AGroundMovedAfterAFastBodyWasDestroyedTouchesNothingOfIt) {
    auto* resting = CreateSphere({1.5f, 0.1f, 1.2f}, 0.1f, 1, "resting");
    // Hovers without gravity, its underside 0.2 above the ground, until it is given its speed.
    auto* fast = CreateSphere({1.5f, 0.3f, 1.5f}, 0.1f, 1, "fast");
    Body(fast).continuousCollision = true;
    Body(fast).useGravity = false;
    Simulate(3);
    Body(fast).SetVelocity({0, -20, 0});  // 0.4 a step, into the ground: past its motion threshold
    SceneObject::Destroy(fast);           // at the end of the frame, after its step
    Step();
    // This edit comes after the fast body is gone; the other ball, 0.3 from the opening's centre,
    // must still be woken and fall.
    ground.MoveOpening({1.5f, 1.5f}, 0.5f);
    Simulate(1);
    EXPECT_LT(resting->Position().y, -1.f) << "the ground opened under the other body as usual";
}

TEST_F(PhysicsMeshCollider, TakesAMeshGivenLaterOrSwapped) {
    // The floor stands 20 m along z, clear of the fixture's ground.
    auto* floor = SceneObject::Create("floor");
    floor->SetPosition({0, 0, 20});
    auto& collider = *floor->AddComponent<MeshCollider>();
    auto* ball = CreateSphere({0.5f, 1, 20.5f}, 0.1f, 1);
    Step(3);
    EXPECT_TRUE(physics.OverlapSphere({0, 0, 20}, 0.5f).empty()) << "no mesh, no collision";
    OpeningGround small(4, 8);
    collider.SetSharedMesh(small.mesh);
    Simulate(3);
    EXPECT_NEAR(ball->Position().y, 0.1f, 0.001f);
    ASSERT_TRUE(Body(ball).IsSleeping());
    OpeningGround raised(4, 8);
    // The heights change before the collider gets this mesh, so the swap itself is what lifts the
    // surface to 0.05 and the ball to 0.15.
    for (auto& v : raised.mesh->vertices) v.y = 0.05f;
    collider.SetSharedMesh(raised.mesh);
    Simulate(1);
    EXPECT_NEAR(ball->Position().y, 0.15f, 0.001f) << "woken and pushed up onto the new mesh";
}

TEST_F(PhysicsMeshCollider, GroundRaisedAboveItsFirstBoundsHoldsBodies) {
    // Raises a plateau over the vertices from -1.4 to 1.4 to y = 2, far outside the flat bounds
    // the mesh had when the collider was made. The ball must land on it, with its centre at 2.1.
    for (auto& v : ground.mesh->vertices)
        if (std::abs(v.x) < 1.5f && std::abs(v.z) < 1.5f) v.y = 2.f;
    ground.mesh->Touch();
    auto* ball = CreateSphere({0, 3, 0}, 0.1f, 1);
    Simulate(1.5f);
    EXPECT_NEAR(ball->Position().y, 2.1f, 0.003f);
}

TEST_F(PhysicsMeshCollider, AFastBodyGoneBetweenStepsLeavesNothingForTheNextGroundEdit) {
    // A body swept onto the ground makes predictive contacts in its last step; the ground
    // edit of the next frame walks the contacts (the asan preset sees a stale one).
    auto* ball = CreateSphere({1, 1.2f, 1}, 0.1f, 1, "fast");
    // At 100 m/s the ball covers 2 m in a step, from 1.2 to beyond the ground, so contact depends
    // on the sweep.
    Body(ball).continuousCollision = true;
    Step();
    Body(ball).SetVelocity({0, -100, 0});
    SceneObject::Destroy(ball);
    Step();
    ground.MoveOpening({1, 1}, 0.5f);
    Step();
    // The ground here is now 5 m down and the ball is gone, so the probe must find neither.
    EXPECT_TRUE(physics.OverlapSphere({1, 0.1f, 1}, 0.05f).empty());
}

// A 20 m ground of two long triangles: moving one corner changes a whole triangle, far
// from the corner as well.
class PhysicsLongTriangles : public PhysicsTest {
protected:
    PhysicsLongTriangles() {
        mesh->vertices = {{-10, 0, -10}, {10, 0, -10}, {-10, 0, 10}, {10, 0, 10}};
        // Both triangles share the diagonal between corners 1 and 2, so moving corner 1 changes
        // both.
        mesh->indices = {0, 2, 1, 1, 2, 3};
        mesh->Touch();
        CreateGround(mesh);
    }

    // Writes through the pointer shared with the collider and then calls Touch(), as the other
    // edits of a mesh in use do.
    void MoveCorner(std::size_t corner, glm::vec3 to) {
        mesh->vertices[corner] = to;
        mesh->Touch();
    }

    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
};

// At x = -7 corner 1 weighs 3 / 20 = 0.15, so moving it by 0.4 shifts the ground under the ball by
// 0.06 although the corner is 17 m away. Sliding the corner changes the same triangle but not its
// plane, and the ball must sleep on.
TEST_F(PhysicsLongTriangles, ASleepingBodyFarFromAMovedCornerWakesOnlyWhenTheGroundLeavesIt) {
    struct Case {
        const char* name;
        glm::vec3 corner;  // where corner 1 (10, 0, -10) goes
        bool wakes;
    };
    const Case cases[] = {
        {"the corner slides along the ground's plane", {11, 0, -10}, false},
        {"the corner sinks, tilting the triangle under the body", {10, -0.4f, -10}, true},
        {"the corner rises, tilting it up into the body", {10, 0.4f, -10}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the previous case, so each ball starts on level ground.
        MoveCorner(1, {10, 0, -10});
        auto* ball = CreateSphere({-7, 0.1f, -7}, 0.1f, 1);
        Simulate(3);
        ASSERT_TRUE(Body(ball).IsSleeping());
        MoveCorner(1, c.corner);
        Step();
        // One step after the edit is enough to tell whether the ball woke.
        EXPECT_EQ(!Body(ball).IsSleeping(), c.wakes);
        Simulate(1);
        // It keeps to the ground as it is now (corner 1 weighs (x + 10) / 20 on its triangle).
        const glm::vec3 at = ball->Position();
        // Uses the ball's present x, as it may have rolled down the tilt. The tolerance also
        // covers the slope, which moves the centre slightly off radius height.
        EXPECT_NEAR(at.y, c.corner.y * (at.x + 10) / 20 + 0.1f, 0.02f);
        SceneObject::Destroy(ball);
        // Lets the destroyed ball leave before the next case puts one in the same place.
        Step();
    }
}

}  // namespace
}  // namespace engine
