/*
 * Holds a mesh on the GPU for instanced drawing and works out a bounding sphere for culling. The
 * vertex array carries two kinds of attributes: 0 to 2 come from the mesh's own buffer and are set
 * once in the constructor, while 3 to 9 come from a caller's instance buffer and are pointed anew
 * by each DrawInstances. Upload fills the buffers, index count and bounds together, so they
 * describe the same mesh.
 */
#include "render/gl/GpuMesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/Mesh.h"
#include "render/gl/Gl.h"

namespace render {

namespace {

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec3 color;
};

// Face normals summed per vertex, each turned to agree with the sum so far: triangles given
// twice, once in each winding, then add up instead of cancelling out.
std::vector<glm::vec3> SmoothNormals(const engine::Mesh& mesh) {
    std::vector<glm::vec3> sums(mesh.vertices.size(), glm::vec3(0.f));
    const auto& v = mesh.vertices;
    // One or two leftover indices at the end do not form a triangle and are skipped.
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const auto a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        // Left unnormalised: its length is twice the triangle's area, so larger triangles weigh
        // more in the sum.
        const glm::vec3 face = glm::cross(v[b] - v[a], v[c] - v[a]);
        // The first face meets a zero sum and is added as it is, which fixes the side for that
        // vertex. If it is (0, 0, 2) and its reversed twin (0, 0, -2) follows, the dot product is
        // -4, the twin is flipped and the sum becomes (0, 0, 4).
        for (const auto corner : {a, b, c}) sums[corner] += glm::dot(sums[corner], face) < 0.f ? -face : face;
    }
    for (auto& n : sums) {
        const float length = glm::length(n);
        // Vertices of no triangle, or of triangles without area, get an upward normal instead of a
        // division by zero.
        n = length > 1e-12f ? n / length : glm::vec3(0, 1, 0);
    }
    return sums;
}

}  // namespace

GpuMesh::GpuMesh() {
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    // A divisor of 1 advances these once per instance instead of once per vertex. Their pointers
    // are left to DrawInstances, which knows the buffer and the first record.
    for (GLuint attribute = 3; attribute < 10; ++attribute) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribDivisor(attribute, 1);
    }
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &indexBuffer);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteVertexArrays(1, &vertexArray);
}

void GpuMesh::Upload(const engine::Mesh& mesh, bool remakeNormals) {
    std::vector<glm::vec3> made;
    if (remakeNormals || mesh.normals.size() != mesh.vertices.size()) made = SmoothNormals(mesh);
    // An empty result means either that the mesh's normals fit or that it has no vertices, and
    // then nothing is read from them.
    const std::vector<glm::vec3>* normals = made.empty() ? &mesh.normals : &made;
    const bool hasColors = mesh.colors.size() == mesh.vertices.size();
    std::vector<Vertex> vertices(mesh.vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i)
        vertices[i] = {mesh.vertices[i], (*normals)[i], hasColors ? mesh.colors[i] : glm::vec3(1.f)};
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), GL_DYNAMIC_DRAW);
    // Reaches this mesh's index buffer through the vertex array bound above, which keeps that
    // binding from the constructor.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_DYNAMIC_DRAW);
    glBindVertexArray(0);
    indexCount = static_cast<int>(mesh.indices.size());

    // The box's centre and the farthest vertex from it: a little looser than the tightest
    // sphere, and enough to cull by.
    glm::vec3 low(0.f), high(0.f);
    // Starting from a real vertex matters: starting from zero would stretch the box to the origin
    // for a mesh that lies away from it.
    if (!mesh.vertices.empty()) low = high = mesh.vertices.front();
    for (const auto& v : mesh.vertices) {
        low = glm::min(low, v);
        high = glm::max(high, v);
    }
    boundsCentre = (low + high) * 0.5f;
    float farthest = 0.f;
    // Squared distances are compared, so a single root at the end is enough. Vertices at x = 0 and
    // x = 4 give centre 2 and radius 2.
    for (const auto& v : mesh.vertices) farthest = std::max(farthest, glm::dot(v - boundsCentre, v - boundsCentre));
    boundsRadius = std::sqrt(farthest);
}

void GpuMesh::DrawInstances(unsigned instanceBuffer, int firstInstance, int count) const {
    if (indexCount == 0 || count <= 0) return;
    glBindVertexArray(vertexArray);
    // GL 3.3 has no base instance: the per-instance attributes point at this batch's records.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
    // Byte offset of the batch's first record. With tightly packed matrices a record is 64 + 36 =
    // 100 bytes, so firstInstance 3 starts at 300 and the second normal column lies at 300 + 64 +
    // 12 = 376.
    const std::size_t base = static_cast<std::size_t>(firstInstance) * sizeof(InstanceData);
    // A matrix attribute takes one location per column, so each column gets its own pointer. The
    // pointers take the buffer bound at this moment, so the bind above has to come first.
    for (int column = 0; column < 4; ++column)
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(InstanceData, model) + column * sizeof(glm::vec4)));
    for (int column = 0; column < 3; ++column)
        glVertexAttribPointer(7 + column, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(InstanceData, normal) + column * sizeof(glm::vec3)));
    glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, count);
}

}  // namespace render
