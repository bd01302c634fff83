#pragma once

namespace engine {
class Mesh;
}

namespace render {

/// A mesh in GPU buffers: positions, normals and colours, and its triangles.
class GpuMesh {
public:
    GpuMesh();
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    /// Replaces the buffers' contents with `mesh`: smooth normals are made when it has
    /// none, and white when it has no colours.
    void Upload(const engine::Mesh& mesh);
    /// Draws the triangles with the vertex layout bound (attributes 0 position, 1 normal, 2 colour).
    void Draw() const;

private:
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    int indexCount = 0;
};

}  // namespace render
