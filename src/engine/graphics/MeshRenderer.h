#pragma once

#include "engine/assets/Material.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

/// Draws its object's MeshFilter mesh with `material` at the object's world transform.
class MeshRenderer : public Component {
    HOLE_COMPONENT(MeshRenderer)
public:
    AssetRef<Material> material;
    bool castShadows = true;

    void Reflect(FieldVisitor& fields) override { fields("material", material)("castShadows", castShadows); }
};

}  // namespace engine
