#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/Mesh.h"

namespace engine {

/// A flat square ground at y = 0 in the xz plane, made of quads of two triangles, with an
/// opening that can move: the vertices within its radius are dropped deep below, so that
/// bodies over it fall. Triangles are never added or removed, only vertices move.
class OpeningGround {
public:
    OpeningGround(float size, int quadsPerSide) : mesh(std::make_shared<Mesh>()), size(size), side(quadsPerSide + 1) {
        for (int z = 0; z < side; ++z)
            for (int x = 0; x < side; ++x) mesh->vertices.push_back({Coordinate(x), 0.f, Coordinate(z)});
        for (int z = 0; z < quadsPerSide; ++z)
            for (int x = 0; x < quadsPerSide; ++x) {
                const auto a = std::uint32_t(z * side + x), b = a + 1, c = a + std::uint32_t(side), d = c + 1;
                mesh->indices.insert(mesh->indices.end(), {a, c, b, b, c, d});  // counter-clockwise from above
            }
        mesh->Touch();
    }

    /// Where the vertices are: the spacing of the grid.
    float Spacing() const { return size / float(side - 1); }

    /// Moves the opening to `center` (x, z): the old vertices come back up, the new drop.
    void MoveOpening(glm::vec2 center, float radius, float depth = 5.f) {
        for (auto index : dropped) mesh->vertices[index].y = 0.f;
        dropped.clear();
        const int first = std::max(0, Index(center.x - radius)),
                  last = std::min(side - 1, Index(center.x + radius) + 1);
        const int firstRow = std::max(0, Index(center.y - radius)),
                  lastRow = std::min(side - 1, Index(center.y + radius) + 1);
        for (int z = firstRow; z <= lastRow; ++z)
            for (int x = first; x <= last; ++x) {
                const auto index = std::size_t(z * side + x);
                glm::vec3& v = mesh->vertices[index];
                if (glm::length(glm::vec2(v.x, v.z) - center) > radius) continue;
                v.y = -depth;
                dropped.push_back(index);
            }
        mesh->Touch();
    }

    std::shared_ptr<Mesh> mesh;

private:
    float Coordinate(int i) const { return -0.5f * size + float(i) * Spacing(); }
    int Index(float coordinate) const { return int(std::floor((coordinate + 0.5f * size) / Spacing())); }

    float size;
    int side;
    std::vector<std::size_t> dropped;
};

}  // namespace engine
