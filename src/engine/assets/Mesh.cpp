/*
 * Converts mesh data between the flat number lists of a file and the vectors of points used in
 * memory, and checks that the lists fit together. Reflect does the conversion and tests only that
 * lengths divide by 3; Validate then compares the lists with each other and fills in missing
 * normals. Edits through SetVertices and RecalculateNormals raise the version.
 */
#include "engine/assets/Mesh.h"

#include <stdexcept>

namespace engine {

HOLE_REGISTER_ASSET(Mesh)

namespace {

std::vector<float> Flatten(const std::vector<glm::vec3>& points) {
    std::vector<float> flat;
    flat.reserve(points.size() * 3);
    for (auto& p : points) flat.insert(flat.end(), {p.x, p.y, p.z});
    return flat;
}

std::vector<glm::vec3> Unflatten(const std::vector<float>& flat, const char* what) {
    // Six values make two points; seven would leave a point without y and z, so they are refused.
    // An empty list is valid and gives no points.
    if (flat.size() % 3 != 0) throw std::runtime_error(std::string(what) + ": the number of values is not a multiple of 3");
    std::vector<glm::vec3> points(flat.size() / 3);
    for (std::size_t i = 0; i < points.size(); ++i) points[i] = {flat[3 * i], flat[3 * i + 1], flat[3 * i + 2]};
    return points;
}

}  // namespace

void Mesh::SetVertices(std::vector<glm::vec3> newVertices) {
    vertices = std::move(newVertices);
    ++version;
}

// Reads the vertices through the indices without a range check, so the indices must already fit
// the vertices.
void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), glm::vec3(0.f));
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const auto a = indices[t], b = indices[t + 1], c = indices[t + 2];
        // The cross product is as long as twice the triangle's area, so large triangles weigh more
        // in the sum at a shared vertex. Corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1): the
        // winding order decides the side.
        const glm::vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals) {
        const float length = glm::length(n);
        // A vertex that no triangle uses, or whose sums cancel out, has no direction to normalize;
        // it gets straight up instead of a division by zero.
        n = length > 1e-12f ? n / length : glm::vec3(0, 1, 0);
    }
    ++version;
}

std::shared_ptr<Mesh> Mesh::Clone() const {
    auto copy = std::make_shared<Mesh>(*this);
    // The copy constructor took over the source's count; the clone starts its own.
    copy->version = 1;
    return copy;
}

void Mesh::Reflect(FieldVisitor& fields) {
    // Authored as flat lists; kept as vectors of points once read.
    std::vector<float> positions = Flatten(vertices), normalValues = Flatten(normals), colorValues = Flatten(colors);
    std::vector<std::string> shapeNames;
    std::vector<std::vector<float>> shapeDeltas;
    for (auto& shape : blendShapes) {
        shapeNames.push_back(shape.name);
        shapeDeltas.push_back(Flatten(shape.deltaVertices));
    }
    // The lists go in holding the present values, so one that the visitor leaves alone comes back
    // unchanged.
    fields("positions", positions)("normals", normalValues)("colors", colorValues)("indices", indices);
    fields("blendShapeNames", shapeNames)("blendShapeDeltas", shapeDeltas);
    vertices = Unflatten(positions, "positions");
    normals = Unflatten(normalValues, "normals");
    colors = Unflatten(colorValues, "colors");
    blendShapes.clear();
    // The offsets decide how many shapes there are: a shape without a name gets an empty one, and
    // surplus names are dropped.
    for (std::size_t i = 0; i < shapeDeltas.size(); ++i)
        blendShapes.push_back({i < shapeNames.size() ? shapeNames[i] : "", Unflatten(shapeDeltas[i], "blendShapeDeltas")});
}

void Mesh::Validate() {
    if (indices.size() % 3 != 0) throw std::runtime_error("indices: the number of values is not a multiple of 3");
    for (auto index : indices)
        if (index >= vertices.size())
            throw std::runtime_error("indices: index " + std::to_string(index) + " is past the last vertex");
    if (!normals.empty() && normals.size() != vertices.size())
        throw std::runtime_error("normals: one normal per vertex expected");
    if (!colors.empty() && colors.size() != vertices.size())
        throw std::runtime_error("colors: one colour per vertex expected");
    for (auto& shape : blendShapes)
        if (shape.deltaVertices.size() != vertices.size())
            throw std::runtime_error("blendShapeDeltas: one offset per vertex expected");
    // Must stay last: the index check above is what keeps this call inside the vertex list.
    if (normals.empty()) RecalculateNormals();
}

}  // namespace engine
