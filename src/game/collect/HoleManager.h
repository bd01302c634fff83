#pragma once

#include <memory>
#include <vector>

#include "engine/assets/Mesh.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/physics/MeshCollider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"

namespace GameAssets::Scripts {

/// Keeps the opening in the ground under the hole: at start it picks the ground's
/// vertices within `standardDistance` of the hole and remembers their offsets; after
/// every frame's updates it puts them back around the hole, spread by `holeSize`, and
/// hands the mesh to the ground's renderer and collider. The ground's vertices are
/// world coordinates: its object must sit at the origin, unrotated and unscaled.
class HoleManager : public engine::Component {
    HOLE_COMPONENT(HoleManager)
public:
    engine::Ref<engine::MeshFilter> meshFilter;
    engine::Ref<engine::MeshCollider> meshCollider;
    /// Indices of the selected vertices, ascending.
    std::vector<int> VerticesIndx;
    /// Offset of each selected vertex from the hole at start, in the same order.
    std::vector<glm::vec3> offSet;
    /// Selection radius, world units.
    float standardDistance = 1;
    /// Factor on the offsets; written by the hole's growth.
    float holeSize = 1;

    void Start() override;
    void LateUpdate() override;
    void Reflect(engine::FieldVisitor& fields) override;

private:
    std::shared_ptr<engine::Mesh> _mesh;
};

}  // namespace GameAssets::Scripts
