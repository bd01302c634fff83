/*
 * Keeps one mesh in a vertex array with an interleaved vertex buffer and an index buffer. The
 * constructor records the layout once, Upload refills the buffers as often as needed, and Draw
 * only binds the array and draws. All of it, the destructor included, needs the GL context
 * current.
 */
#include "render/GpuMesh.h"

#include <vector>

#include "engine/assets/Mesh.h"
#include "render/Gl.h"

namespace render {

namespace {

// Nine packed floats, 36 bytes, with the offsets 0, 12 and 24 handed to GL in the constructor.
struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec3 color;
};

}  // namespace

GpuMesh::GpuMesh() {
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // The vertex array remembers this binding, which is why Upload and Draw bind only the array to
    // reach the indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &indexBuffer);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteVertexArrays(1, &vertexArray);
}

void GpuMesh::Upload(const engine::Mesh& mesh) {
    const std::vector<glm::vec3>* normals = &mesh.normals;
    // Declared out here because normals may point into it until the vertices are built.
    engine::Mesh smoothed;
    // Any mismatch in count, not just an empty list, has the normals remade, so the loop below can
    // index them by vertex.
    if (mesh.normals.size() != mesh.vertices.size()) {
        smoothed.vertices = mesh.vertices;
        smoothed.indices = mesh.indices;
        smoothed.RecalculateNormals();
        normals = &smoothed.normals;
    }
    const bool hasColors = mesh.colors.size() == mesh.vertices.size();
    std::vector<Vertex> vertices(mesh.vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i)
        vertices[i] = {mesh.vertices[i], (*normals)[i], hasColors ? mesh.colors[i] : glm::vec3(1.f)};
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_DYNAMIC_DRAW);
    glBindVertexArray(0);
    indexCount = static_cast<int>(mesh.indices.size());
}

void GpuMesh::Draw() const {
    // Also covers a mesh that was never uploaded.
    if (indexCount == 0) return;
    glBindVertexArray(vertexArray);
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
}

}  // namespace render
