#pragma once

#include <vector>

#include "render/gl/GpuMesh.h"
#include "render/scene/Surface.h"

namespace engine {
class Material;
}

namespace render {

class Frustum;
struct Drawable;

/// Instances of one mesh with one material, drawn in one call.
struct MeshBatch {
    const GpuMesh* mesh = nullptr;
    /// Null: plain lit white.
    const engine::Material* material = nullptr;
    Surface surface = Surface::Lit;
    /// Index of the first InstanceData of the batch in the instance buffer.
    int first = 0;
    int count = 0;
};

/// The frame's meshes culled and grouped for drawing: those that touch the camera's view
/// within the fog and are not too small to see,
/// in batches ordered by surface (one program switch per surface), and the shadow casters
/// whose shadow on the ground may be in view (ground surfaces cast none); all their
/// instances in one buffer, uploaded once a frame.
class MeshBatches {
public:
    /// Makes the instance buffer (the GL context must be current).
    MeshBatches();
    ~MeshBatches();
    MeshBatches(const MeshBatches&) = delete;
    MeshBatches& operator=(const MeshBatches&) = delete;

    /// What a mesh must be to be drawn, besides touching the view.
    struct Reach {
        /// Where the camera is.
        glm::vec3 eye{0.f};
        /// Beyond this distance the fog has swallowed everything.
        float farthest = 1e30f;
        /// Smaller than this angle across (radians, about a pixel and a half) is not seen.
        float smallest = 0.f;
    };

    /// Culls and groups `meshes` against `view` and `reach`, their shadows cast along
    /// `lightDirection` onto the ground too, and uploads the instances.
    void Build(const std::vector<Drawable>& meshes, const Frustum& view, const Reach& reach, glm::vec3 lightDirection);

    /// What the camera may see.
    const std::vector<MeshBatch>& Visible() const { return visible; }
    /// What may cast a shadow into the view.
    const std::vector<MeshBatch>& Casters() const { return casters; }
    /// The buffer of InstanceData that the batches index.
    unsigned InstanceBuffer() const { return buffer; }

private:
    struct Candidate {
        const Drawable* drawable;
        Surface surface;
    };
    void Group(std::vector<Candidate>& chosen, std::vector<MeshBatch>& batches);

    unsigned buffer = 0;
    std::vector<InstanceData> instances;
    std::vector<Candidate> seen;
    std::vector<Candidate> casting;
    std::vector<MeshBatch> visible;
    std::vector<MeshBatch> casters;
};

}  // namespace render
