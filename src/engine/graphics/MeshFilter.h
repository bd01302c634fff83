#pragma once

#include <memory>

#include "engine/assets/Mesh.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

/// The mesh its object is drawn with (by a MeshRenderer on the same object). The
/// authored `mesh` asset is shared with everything else that references it; a filter
/// that edits its mesh first takes its own copy, so the asset itself stays untouched.
class MeshFilter : public Component {
    HOLE_COMPONENT(MeshFilter)
public:
    AssetRef<engine::Mesh> mesh;

    /// The mesh drawn now: the authored asset, or the filter's own instance once
    /// Mesh() or SetMesh has made one; null when there is neither.
    std::shared_ptr<engine::Mesh> SharedMesh() const { return instance ? instance : mesh.Shared(); }
    /// The filter's own instance, to edit: on the first call a copy of the authored
    /// mesh (an empty mesh when none is authored), the same instance afterwards.
    std::shared_ptr<engine::Mesh> Mesh();
    /// Draws `ownMesh` from now on, as the filter's own instance.
    void SetMesh(std::shared_ptr<engine::Mesh> ownMesh) { instance = std::move(ownMesh); }

    void Reflect(FieldVisitor& fields) override { fields("mesh", mesh); }

private:
    std::shared_ptr<engine::Mesh> instance;
};

}  // namespace engine
