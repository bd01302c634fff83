#pragma once

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"

namespace engine {

class SceneObject;

/// An authored object tree (with children and components) copied on demand.
/// Authored as { "type": "Template", "object": { ...an object... } }; the tree is
/// checked when the template loads, so copying it cannot fail.
class Template : public Asset, public ICustomJsonAsset {
    HOLE_ASSET(Template)
public:
    /// Name of the tree's root object.
    const std::string& RootName() const { return rootName; }

    /// A copy in the active scene with the root at the authored pose, under `parent` (keeping the world pose).
    SceneObject* Instantiate(SceneObject* parent = nullptr) const;
    /// A copy whose root stands at world `position` with world `rotation`, under `parent`.
    SceneObject* Instantiate(const glm::vec3& position, const glm::quat& rotation, SceneObject* parent = nullptr) const;

    void ReadJson(const nlohmann::json& file, const FieldContext& context) override;

private:
    SceneObject* Build(SceneObject* parent, const glm::vec3* position, const glm::quat* rotation) const;
    nlohmann::json tree;
    std::string rootName;
};

}  // namespace engine
