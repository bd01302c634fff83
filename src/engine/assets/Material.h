#pragma once

#include <map>
#include <string>

#include <glm/glm.hpp>

#include "engine/assets/Asset.h"

namespace engine {

/// How a surface is drawn: a shader by name, a base colour and named float
/// parameters that the shader reads ("_Progress", "_Danger_Progress"). A material
/// asset is shared by everything that references it: changing a parameter changes
/// it for all of them.
class Material : public Asset {
    HOLE_ASSET(Material)
public:
    /// "lit" (default), "unlit", "ring" (a ring filled by "_Progress"), "tinted" (red by "_Danger_Progress").
    std::string shader = "lit";
    glm::vec3 color{1.f};
    std::map<std::string, float> floats;

    /// The engine's identifier of a parameter name, the same for every material.
    static int PropertyToID(const std::string& name);
    float GetFloat(int id) const;
    float GetFloat(const std::string& name) const;
    void SetFloat(int id, float value);
    void SetFloat(const std::string& name, float value);

    void Reflect(FieldVisitor& fields) override;
};

}  // namespace engine
