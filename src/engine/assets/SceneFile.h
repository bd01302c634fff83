#pragma once

#include <string>
#include <vector>

namespace engine {

class AssetDatabase;
class Scene;

/// Scene files: { "objects": [ ...objects... ] } under the assets folder, and the
/// build list "build.json": { "scenes": ["scenes/Start.json", ...] } that maps build
/// indexes to them (index 0 is the start scene).
class SceneFile {
public:
    /// Fills `scene` from the file at `path`; on a fault throws LoadError and adds nothing.
    static void Build(AssetDatabase& assets, const std::string& path, Scene& scene);
    /// Checks the whole file (objects, components, fields, references, assets) without building it.
    static void Check(AssetDatabase& assets, const std::string& path);
    /// The scene paths of the build list, each checked to exist.
    static std::vector<std::string> ReadBuildList(AssetDatabase& assets, const std::string& path = "build.json");
};

}  // namespace engine
