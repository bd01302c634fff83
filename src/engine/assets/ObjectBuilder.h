#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonFieldReader.h"

namespace engine {

class Scene;
class SceneObject;
class Component;

/// Builds scene objects from authored object trees (scene files and templates) in
/// two passes: first every object and component is made, detached from the world;
/// then the fields are read, so references may point at any object of the same file.
/// Nothing joins the scene until Commit: a fault throws LoadError and leaves nothing behind.
///
/// An object is authored as { "name", "tag", "layer" (number or layer name), "active",
/// "position" [x,y,z], "rotation" [x,y,z] (Euler degrees), "scale" (number or [x,y,z]),
/// "components": [{ "type": "...", fields... }], "children": [objects] }.
class ObjectBuilder {
public:
    /// Bounds of what a file may hold; beyond them a file is rejected, not built.
    static constexpr std::size_t MaxObjects = 10000;
    static constexpr int MaxDepth = 32;
    /// Positions in metres, rotations in degrees, scales as factors, per axis.
    static constexpr float MaxCoordinate = 1e5f, MaxAngle = 1e5f, MaxScale = 1e4f;

    /// `scene` receives the objects on Commit; null builds a trial that can only be checked.
    ObjectBuilder(std::string file, Scene* scene);

    /// Pass one for the tree at `pointer`; returns its root (owned by the builder until Commit).
    SceneObject* Add(const nlohmann::json& spec, const std::string& pointer, SceneObject* parent = nullptr);
    /// Pass two: reads every component's fields.
    void ReadFields();
    /// Hangs the tree at `root` under `parent` as its last child, keeping the root's world pose,
    /// before anything wakes: the components wake where they will stay.
    void AttachTo(SceneObject* root, SceneObject* parent);
    /// Puts the objects into the scene, in creation order, and wakes their components.
    void Commit();

    const std::vector<std::shared_ptr<SceneObject>>& Objects() const { return objects; }

private:
    struct PendingComponent {
        Component* component;
        const nlohmann::json* spec;
        std::string pointer;
    };
    /// [x, y, z] (or one number for all three when `uniform`), each within ±`bound`.
    glm::vec3 ReadBounded(const nlohmann::json& value, const std::string& place, float bound, bool uniform = false) const;
    SceneObject* FindByName(const std::string& name, std::string& problem) const;

    std::string file;
    Scene* scene;
    FieldContext context;
    std::vector<std::shared_ptr<SceneObject>> objects;
    std::vector<PendingComponent> components;
};

}  // namespace engine
