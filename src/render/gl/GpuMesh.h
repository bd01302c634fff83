#pragma once

#include <glm/glm.hpp>

namespace engine {
class Mesh;
}

namespace render {

/// A mesh in GPU buffers: positions, normals and colours, and its triangles, drawn once or
/// as many instances, each with its own model and normal matrix from an instance buffer.
class GpuMesh {
public:
    /// Empty buffers (the GL context must be current).
    GpuMesh();
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    /// Replaces the buffers' contents with `mesh`, white where it has no colours. Smooth
    /// normals are made when it has none or `remakeNormals` asks (a baked mesh's normals
    /// cancel out where its triangles are given in both windings, as on double-sided walls;
    /// these made ones do not).
    void Upload(const engine::Mesh& mesh, bool remakeNormals = false);

    /// Centre of a sphere around every vertex, in the mesh's own space.
    glm::vec3 BoundsCentre() const { return boundsCentre; }
    /// Radius of that sphere (0 for an empty mesh).
    float BoundsRadius() const { return boundsRadius; }
    /// True when there is nothing to draw.
    bool IsEmpty() const { return indexCount == 0; }

    /// Draws `count` instances whose InstanceData start `firstInstance` records into the
    /// bound instance buffer `instanceBuffer` (attributes 0 position, 1 normal, 2 colour;
    /// 3–6 model matrix, 7–9 normal matrix).
    void DrawInstances(unsigned instanceBuffer, int firstInstance, int count) const;

private:
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    int indexCount = 0;
    glm::vec3 boundsCentre{0.f};
    float boundsRadius = 0.f;
};

/// One instance of a mesh as the vertex shader reads it.
struct InstanceData {
    glm::mat4 model;
    /// Inverse transpose of the model's rotation and scale, for normals.
    glm::mat3 normal;
};

}  // namespace render
