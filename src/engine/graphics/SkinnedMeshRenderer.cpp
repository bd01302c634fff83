/*
 * Keeps one weight per blend shape and bakes the weighted offsets into a mesh supplied by the
 * caller. Weights stay in 0..100 and become fractions only while baking.
 */
#include "engine/graphics/SkinnedMeshRenderer.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine {

HOLE_REGISTER_COMPONENT(SkinnedMeshRenderer)

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    // Without a mesh the count is 0, so every index is rejected.
    const int shapeCount = mesh ? static_cast<int>(mesh->blendShapes.size()) : 0;
    if (index < 0 || index >= shapeCount) {
        Log::Error("blend shape " + std::to_string(index) + " does not exist (the mesh has " + std::to_string(shapeCount) + ")");
        return;
    }
    // The list stays empty until the first accepted weight; growing it keeps the weights already
    // set.
    weights.resize(static_cast<std::size_t>(shapeCount), 0.f);
    weights[static_cast<std::size_t>(index)] = std::clamp(weight, 0.f, 100.f);
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= weights.size()) return 0.f;
    return weights[static_cast<std::size_t>(index)];
}

void SkinnedMeshRenderer::BakeMesh(engine::Mesh& out) const {
    // `out` may still hold an earlier bake, so its old contents go first.
    out.indices.clear();
    out.colors.clear();
    out.blendShapes.clear();
    if (!mesh) {
        out.SetVertices({});
        out.RecalculateNormals();
        return;
    }
    // A copy, since the offsets are added in place and the asset is shared.
    std::vector<glm::vec3> vertices = mesh->vertices;
    for (std::size_t shape = 0; shape < weights.size(); ++shape) {
        // A weight of 25 adds a quarter of each offset.
        const float share = weights[shape] / 100.f;
        if (share == 0.f) continue;
        const auto& deltas = mesh->blendShapes[shape].deltaVertices;
        for (std::size_t v = 0; v < vertices.size(); ++v) vertices[v] += share * deltas[v];
    }
    out.indices = mesh->indices;
    out.colors = mesh->colors;
    out.SetVertices(std::move(vertices));
    // Comes last because normals depend on the final vertices and triangles.
    out.RecalculateNormals();
}

void SkinnedMeshRenderer::Reflect(FieldVisitor& fields) { fields("mesh", mesh)("material", material)("castShadows", castShadows); }

}  // namespace engine
