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
/// A change of `holeSize` can be eased in over `growthTime`, so that the rim slides
/// outward under what lies beside it instead of jumping in one frame.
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
    /// Seconds the placed ring takes to follow a change of `holeSize`, at an even pace;
    /// 0 follows at once. The size the ring has at the first placement is taken at once.
    float growthTime = 0;

    /// The size the ring is placed at now: `holeSize`, or on its way there.
    float PlacedSize() const { return placedSize; }

    void Start() override;
    void LateUpdate() override;
    void Reflect(engine::FieldVisitor& fields) override;

private:
    void FollowHoleSize();

    std::shared_ptr<engine::Mesh> _mesh;
    bool placed = false;
    float placedSize = 1, fromSize = 1, targetSize = 1, easedFor = 0;
};

}  // namespace GameAssets::Scripts
