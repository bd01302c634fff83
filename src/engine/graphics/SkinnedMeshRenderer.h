#pragma once

#include <vector>

#include "engine/assets/Material.h"
#include "engine/assets/Mesh.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

/// Draws a mesh deformed by its blend shapes (morph targets) with `material`. The
/// window draws BakeMesh's result at the object's world transform.
class SkinnedMeshRenderer : public Component {
    HOLE_COMPONENT(SkinnedMeshRenderer)
public:
    AssetRef<engine::Mesh> mesh;
    AssetRef<Material> material;
    bool castShadows = true;

    /// The authored mesh (never changed here).
    const std::shared_ptr<engine::Mesh>& SharedMesh() const { return mesh.Shared(); }
    /// Sets the weight (0..100, clamped) of blend shape `index` of the mesh; an index
    /// the mesh has no shape for is reported on the error log and ignored.
    void SetBlendShapeWeight(int index, float weight);
    /// The weight of blend shape `index`; 0 until set, and for an index without a shape.
    float GetBlendShapeWeight(int index) const;

    /// Writes into `out` the mesh as drawn now: the base vertices plus, for every shape,
    /// weight / 100 × its offsets; the mesh's triangles and colours, no blend shapes, and
    /// normals recalculated. `out` is left empty when no mesh is authored.
    void BakeMesh(engine::Mesh& out) const;

    void Reflect(FieldVisitor& fields) override;

private:
    std::vector<float> weights;
};

}  // namespace engine
