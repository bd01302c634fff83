/*
 * Reads scene files and the list of scenes, reporting faults with the file and the place in it.
 * Build and Check share AddAll, which runs both passes of an ObjectBuilder; they differ only in
 * whether the builder has a scene and is committed. Checking thus applies the same rules as
 * building.
 */
#include "engine/assets/SceneFile.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/LoadError.h"
#include "engine/assets/ObjectBuilder.h"

namespace engine {

namespace {

void AddAll(AssetDatabase& assets, const std::string& path, ObjectBuilder& builder) {
    const auto json = assets.ReadJson(path);
    if (!json.is_object()) throw LoadError(path, "/", "expected an object with \"objects\"");
    for (auto it = json.begin(); it != json.end(); ++it)
        if (it.key() != "objects") throw LoadError(path, "/" + it.key(), "unknown field \"" + it.key() + "\"");
    auto objects = json.find("objects");
    if (objects == json.end() || !objects->is_array()) throw LoadError(path, "/objects", "expected a list of objects");
    // All trees are added before any field is read, so a component may refer to an object further
    // down the list.
    for (std::size_t i = 0; i < objects->size(); ++i) builder.Add((*objects)[i], "/objects/" + std::to_string(i));
    // Has to run before this function returns: the builder points into the local JSON, which is
    // destroyed here.
    builder.ReadFields();
}

}  // namespace

void SceneFile::Build(AssetDatabase& assets, const std::string& path, Scene& scene) {
    ObjectBuilder builder(path, &scene);
    AddAll(assets, path, builder);
    builder.Commit();
}

// The trial is never committed, so its objects vanish with it and no component wakes.
void SceneFile::Check(AssetDatabase& assets, const std::string& path) {
    ObjectBuilder trial(path, nullptr);
    AddAll(assets, path, trial);
}

std::vector<std::string> SceneFile::ReadBuildList(AssetDatabase& assets, const std::string& path) {
    const auto json = assets.ReadJson(path);
    // Anything but an object is given the end iterator, so it fails with the same message as a
    // missing list.
    auto scenes = json.is_object() ? json.find("scenes") : json.end();
    if (scenes == json.end() || !scenes->is_array()) throw LoadError(path, "/scenes", "expected a list of scene files");
    std::vector<std::string> list;
    for (std::size_t i = 0; i < scenes->size(); ++i) {
        const auto& entry = (*scenes)[i];
        const std::string place = "/scenes/" + std::to_string(i);
        if (!entry.is_string()) throw LoadError(path, place, "expected the path of a scene file");
        if (!assets.Exists(entry.get<std::string>()))
            throw LoadError(path, place, "scene file \"" + entry.get<std::string>() + "\" does not exist");
        // The order is kept and repeated entries stay, since the position in the list is the build
        // index.
        list.push_back(entry.get<std::string>());
    }
    if (list.empty()) throw LoadError(path, "/scenes", "the build list needs at least the start scene");
    return list;
}

}  // namespace engine
