/*
 * Keeps GPU copies in two maps keyed by address, one for plain meshes and one for skinned
 * renderers, and uploads only when an entry no longer matches its source. The weak pointers
 * recognise a mesh without keeping it alive. What Of hands out lasts until its entry is dropped by
 * EndFrame or replaced.
 */
#include "render/scene/MeshCache.h"


#include "engine/graphics/SkinnedMeshRenderer.h"

namespace render {

const GpuMesh& MeshCache::Of(const std::shared_ptr<engine::Mesh>& mesh) {
    MeshEntry& entry = meshes[mesh.get()];
    // An address may come back for a new mesh once the old one is gone.
    if (!entry.gpu || entry.mesh.lock() != mesh) entry = MeshEntry{mesh, 0, std::make_unique<GpuMesh>()};
    if (entry.version != mesh->Version()) {
        entry.gpu->Upload(*mesh);
        entry.version = mesh->Version();
    }
    return *entry.gpu;
}

const GpuMesh* MeshCache::Of(const engine::SkinnedMeshRenderer& renderer) {
    const auto& mesh = renderer.SharedMesh();
    if (!mesh) return nullptr;
    SkinnedEntry& entry = skinned[&renderer];
    entry.drawn = true;
    std::vector<float> weights(mesh->blendShapes.size());
    for (std::size_t i = 0; i < weights.size(); ++i) weights[i] = renderer.GetBlendShapeWeight(static_cast<int>(i));
    // Weights are compared exactly, and by count too, so the slightest change bakes again.
    const bool current = entry.gpu && entry.mesh.lock() == mesh && entry.version == mesh->Version() && entry.weights == weights;
    if (!current) {
        if (!entry.gpu) entry.gpu = std::make_unique<GpuMesh>();
        // The scratch mesh is shared by the skinned renderers, so it must be uploaded before the
        // next bake overwrites it.
        renderer.BakeMesh(baked);
        entry.gpu->Upload(baked, true);
        entry.mesh = mesh;
        entry.version = mesh->Version();
        entry.weights = std::move(weights);
    }
    return entry.gpu.get();
}

void MeshCache::EndFrame() {
    std::erase_if(meshes, [](const auto& item) { return item.second.mesh.expired(); });
    std::erase_if(skinned, [](const auto& item) { return !item.second.drawn; });
    for (auto& [renderer, entry] : skinned) entry.drawn = false;
}

}  // namespace render
