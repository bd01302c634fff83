#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/Asset.h"

namespace engine {

/// A morph target: per-vertex offsets added by the shape's weight (0 to 100).
struct BlendShape {
    std::string name;
    std::vector<glm::vec3> deltaVertices;
};

/// A triangle mesh. Authored as a mesh file (positions, optional normals and
/// colours, triangle indices, blend shapes). `Version` changes with every edit, so
/// that drawing and collision know when to take the new vertices.
class Mesh : public Asset {
    HOLE_ASSET(Mesh)
public:
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec3> colors;
    std::vector<std::uint32_t> indices;
    std::vector<BlendShape> blendShapes;

    /// Replaces the vertices (same count) and bumps the version.
    void SetVertices(std::vector<glm::vec3> newVertices);
    /// Recomputes smooth normals from the triangles.
    void RecalculateNormals();
    /// Marks the mesh changed.
    void Touch() { ++version; }
    unsigned Version() const { return version; }
    /// A copy that can be edited without touching this one.
    std::shared_ptr<Mesh> Clone() const;

    void Reflect(FieldVisitor& fields) override;
    void Validate() override;

private:
    unsigned version = 1;
};

}  // namespace engine
