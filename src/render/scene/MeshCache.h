#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/assets/Mesh.h"
#include "render/gl/GpuMesh.h"

namespace engine {
class SkinnedMeshRenderer;
}

namespace render {

/// The GPU copies of the meshes drawn: a mesh is uploaded again only when its Version
/// changed (the ground changes every frame around the moving opening), a skinned mesh
/// only when its blend-shape weights or its mesh changed.
class MeshCache {
public:
    /// The GPU copy of `mesh`, current with its version.
    const GpuMesh& Of(const std::shared_ptr<engine::Mesh>& mesh);
    /// The GPU copy of `renderer`'s baked mesh; null when it has no mesh.
    const GpuMesh* Of(const engine::SkinnedMeshRenderer& renderer);
    /// Drops the copies of meshes that no longer exist and of skinned renderers not drawn
    /// since the last call (call once per drawn frame).
    void EndFrame();

private:
    struct MeshEntry {
        std::weak_ptr<engine::Mesh> mesh;
        unsigned version = 0;
        std::unique_ptr<GpuMesh> gpu;
    };
    struct SkinnedEntry {
        std::weak_ptr<engine::Mesh> mesh;
        unsigned version = 0;
        std::vector<float> weights;
        bool drawn = false;
        std::unique_ptr<GpuMesh> gpu;
    };

    std::unordered_map<const engine::Mesh*, MeshEntry> meshes;
    std::unordered_map<const engine::SkinnedMeshRenderer*, SkinnedEntry> skinned;
    engine::Mesh baked;
};

}  // namespace render
