#pragma once

namespace engine {
class Mesh;
}

namespace render {

/// A mesh in GPU buffers: positions, normals and colours, and its triangles.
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
    /// Draws the triangles with the vertex layout bound (attributes 0 position, 1 normal, 2 colour).
    void Draw() const;

private:
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    int indexCount = 0;
};

}  // namespace render
