#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

/// A loaded scene: the objects it owns, in creation order. Unloading a scene
/// destroys every one of them.
class Scene {
public:
    Scene(std::string name, int buildIndex) : name(std::move(name)), buildIndex(buildIndex) {}

    const std::string& Name() const { return name; }
    int BuildIndex() const { return buildIndex; }
    /// Objects without a parent, in creation order.
    std::vector<SceneObject*> RootObjects() const;
    /// Every live object, in creation order.
    const std::vector<std::shared_ptr<SceneObject>>& Objects() const { return objects; }
    /// The first live object named `name` anywhere in the scene, or null.
    SceneObject* Find(const std::string& name) const;

    /// Takes ownership of a new object (SceneObject::Create does this).
    SceneObject* Adopt(std::shared_ptr<SceneObject> object);
    /// Drops the objects whose destruction has run.
    void RemoveDestroyed();

private:
    std::string name;
    int buildIndex;
    std::vector<std::shared_ptr<SceneObject>> objects;
};

}  // namespace engine
