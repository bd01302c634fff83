#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "session/LevelSession.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace {

// The part of one object's drawing that faces straight up at one height, seen from above.
struct FlatTop {
    std::string object;
    bool ground;
    float y;
    glm::vec2 low;
    glm::vec2 high;
};

// Heights closer than this share a plane for the depth buffer (the scenery keeps 0.02 apart).
constexpr float samePlane = 0.005f;

std::vector<FlatTop> FlatTops(const engine::SceneObject& object) {
    std::vector<FlatTop> tops;
    const auto* filter = object.GetComponent<engine::MeshFilter>();
    const auto* renderer = object.GetComponent<engine::MeshRenderer>();
    if (!filter || !renderer || !filter->SharedMesh()) return tops;
    const bool ground = renderer->material && renderer->material->shader == "ground";
    const auto& mesh = *filter->SharedMesh();
    const glm::mat4 world = object.WorldMatrix();
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        glm::vec3 corner[3];
        for (int i = 0; i < 3; ++i) corner[i] = glm::vec3(world * glm::vec4(mesh.vertices[mesh.indices[t + i]], 1.f));
        const glm::vec3 normal = glm::cross(corner[1] - corner[0], corner[2] - corner[0]);
        // Ground faces are wound clockwise seen from above, in the engine's left-handed frame.
        if (glm::length(normal) < 1e-6f || (ground ? glm::normalize(normal).y : std::abs(glm::normalize(normal).y)) < 0.9999f) continue;
        const float y = corner[0].y;
        auto same = std::find_if(tops.begin(), tops.end(), [&](const FlatTop& top) { return std::abs(top.y - y) < 1e-4f; });
        if (same == tops.end()) same = tops.insert(tops.end(), FlatTop{object.Name(), ground, y, glm::vec2(1e9f), glm::vec2(-1e9f)});
        for (const glm::vec3& c : corner) {
            same->low = glm::min(same->low, glm::vec2(c.x, c.z));
            same->high = glm::max(same->high, glm::vec2(c.x, c.z));
        }
    }
    // A model is drawn from both sides: only its topmost flat face (a road mark's) shows from above for sure.
    if (!ground) {
        float highest = -1e9f;
        for (const glm::vec3& v : mesh.vertices) highest = std::max(highest, (world * glm::vec4(v, 1.f)).y);
        std::erase_if(tops, [highest](const FlatTop& top) { return top.y < highest - 1e-4f; });
    }
    return tops;
}

void Collect(const engine::SceneObject& object, std::vector<FlatTop>& tops) {
    for (const FlatTop& top : FlatTops(object)) tops.push_back(top);
    for (const engine::SceneObject* child : object.Children()) Collect(*child, tops);
}

// Overlap of two tops seen from above, in square units (0 when they only touch).
float Overlap(const FlatTop& a, const FlatTop& b) {
    const glm::vec2 size = glm::min(a.high, b.high) - glm::max(a.low, b.low);
    return size.x > 1e-3f && size.y > 1e-3f ? size.x * size.y : 0.f;
}

// Every level's ground, road, road link and meadow, and whatever lies flat on them: where two
// such surfaces lie one over the other, they are apart in height, so the depth buffer never has
// to choose between them (they would flicker as the camera moves to the pour).
TEST(LevelSurfaces, NoTwoOverlappingFlatSurfacesShareAPlane) {
    const int levels = testing_support::LevelSession::LevelCount();
    ASSERT_GE(levels, 1);
    for (int level = 1; level <= levels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        testing_support::LevelSession run(level);
        std::vector<FlatTop> tops;
        for (const engine::SceneObject* root : run.session.World().Scenes().ActiveScene()->RootObjects()) Collect(*root, tops);
        const auto named = [&](const std::string& name) {
            return std::count_if(tops.begin(), tops.end(), [&](const FlatTop& top) { return top.object == name; });
        };
        ASSERT_GT(named("Ground"), 0);
        ASSERT_GT(named("Road"), 0);
        for (std::size_t i = 0; i < tops.size(); ++i) {
            for (std::size_t j = i + 1; j < tops.size(); ++j) {
                if (tops[i].object == tops[j].object || !(tops[i].ground || tops[j].ground) ||
                    std::abs(tops[i].y - tops[j].y) >= samePlane)
                    continue;
                EXPECT_EQ(Overlap(tops[i], tops[j]), 0.f) << tops[i].object << " and " << tops[j].object << " at y " << tops[i].y;
            }
        }
    }
}

}  // namespace
