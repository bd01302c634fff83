#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "session/LevelSession.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "framework/ServiceLocator.h"
#include "game/collect/HoleBounds.h"
#include "game/collect/HoleLevel.h"
#include "game/collect/HoleManager.h"
#include "game/flow/UpgradableAttributes.h"
#include "support/PolygonArea.h"

namespace {

using namespace GameAssets::Scripts;
using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

// Twice the signed area of a triangle seen from above (x, z).
float SignedArea(glm::vec3 a, glm::vec3 b, glm::vec3 c) { return (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z); }

// Area of the opening: the ring's vertices in the order of their angle round the hole.
float OpeningArea(const std::vector<glm::vec3>& vertices, const HoleManager& opening, glm::vec3 hole) {
    std::vector<glm::vec3> ring;
    for (int index : opening.VerticesIndx) ring.push_back(vertices[static_cast<std::size_t>(index)] - hole);
    std::sort(ring.begin(), ring.end(), [](glm::vec3 a, glm::vec3 b) { return std::atan2(a.z, a.x) < std::atan2(b.z, b.x); });
    std::vector<glm::vec2> fromAbove;
    for (glm::vec3 corner : ring) fromAbove.emplace_back(corner.x, corner.z);
    return testing_support::PolygonArea(fromAbove);
}

// Every authored level, at every size the hole can reach (level-ups and the largest size
// upgrade), pushed against each wall and into each corner: the hole is kept where its
// opening fits, every triangle of the ground keeps its winding (no fold) and together they
// cover the ground but the opening (no gap, no overlap).
TEST(LevelGround, NeitherFoldsNorGapsWhereverTheBoundsLetTheHoleGo) {
    const int levels = testing_support::LevelSession::LevelCount();
    ASSERT_GE(levels, 1);
    for (int level = 1; level <= levels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        testing_support::LevelSession run(level);
        auto& session = run.session;
        auto* hole = session.World().Scenes().ActiveScene()->Find("Hole");
        ASSERT_NE(hole, nullptr);
        auto* opening = hole->GetComponent<HoleManager>();
        auto* bounds = hole->GetComponent<HoleBounds>();
        auto* growth = hole->GetComponent<HoleLevel>();
        auto filter = opening->meshFilter;
        ASSERT_FALSE(opening->VerticesIndx.empty());
        std::vector<float> restWinding;
        float groundArea = 0;  // the mesh's rectangle: the ground may reach past the bounds
        {
            const auto& mesh = *filter->SharedMesh();
            glm::vec3 low(1e9f), high(-1e9f);
            for (const glm::vec3& v : mesh.vertices) low = glm::min(low, v), high = glm::max(high, v);
            groundArea = (high.x - low.x) * (high.z - low.z);
            for (std::size_t t = 0; t < mesh.indices.size(); t += 3)
                restWinding.push_back(SignedArea(mesh.vertices[mesh.indices[t]], mesh.vertices[mesh.indices[t + 1]],
                                                 mesh.vertices[mesh.indices[t + 2]]));
        }
        const float largestUpgrade = ServiceLocator::GetService<UpgradableAttributeCurves>()->HoleSize.Evaluate(1);
        const float largest = growth->initialHoleSize + largestUpgrade + growth->holeSizeGain * float(growth->maxLevel);
        for (float size : {1.f, 0.5f * (1.f + largest), largest}) {
            for (glm::vec2 push : {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1), glm::vec2(1, 1),
                                   glm::vec2(-1, 1), glm::vec2(1, -1), glm::vec2(-1, -1)}) {
                SCOPED_TRACE("size " + std::to_string(size) + " pushed (" + std::to_string(push.x) + ", " + std::to_string(push.y) + ")");
                opening->holeSize = size;
                hole->SetPosition({100 * push.x, hole->Position().y, 100 * push.y});
                run.Run(2);
                const glm::vec3 p = hole->Position();
                const float margin = bounds->OpeningRadius() + bounds->clearance;
                if (push.x != 0) {
                    EXPECT_NEAR(std::abs(p.x - (push.x > 0 ? bounds->maxX : bounds->minX)), margin, 1e-3f);
                }
                if (push.y != 0) {
                    EXPECT_NEAR(std::abs(p.z - (push.y > 0 ? bounds->maxZ : bounds->minZ)), margin, 1e-3f);
                }

                const auto& mesh = *filter->SharedMesh();
                float covered = 0;
                int folded = 0;
                for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
                    const float area = SignedArea(mesh.vertices[mesh.indices[t]], mesh.vertices[mesh.indices[t + 1]],
                                                  mesh.vertices[mesh.indices[t + 2]]);
                    folded += area * restWinding[t / 3] <= 0 || std::abs(area) < 1e-6f;
                    covered += std::abs(area) / 2;
                }
                EXPECT_EQ(folded, 0);
                EXPECT_NEAR(covered, groundArea - OpeningArea(mesh.vertices, *opening, p), 1e-3f * groundArea);
            }
        }
    }
}

}  // namespace
