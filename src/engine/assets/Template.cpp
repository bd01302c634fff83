/*
 * Keeps an object tree as JSON and builds a fresh set of objects from it for each copy. ReadJson
 * tries the tree out once before storing it; both Instantiate overloads lead to Build, which
 * differs only in whether the authored root pose is replaced.
 */
#include "engine/assets/Template.h"

#include "engine/assets/LoadError.h"
#include "engine/assets/ObjectBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

HOLE_REGISTER_ASSET(Template)

void Template::ReadJson(const nlohmann::json& file, const FieldContext& context) {
    for (auto it = file.begin(); it != file.end(); ++it)
        if (it.key() != "type" && it.key() != "object")
            throw LoadError(context.file, "/" + it.key(), "unknown field \"" + it.key() + "\"");
    auto object = file.find("object");
    if (object == file.end()) throw LoadError(context.file, "/object", "a template needs its \"object\"");
    // A trial build checks the whole tree now, with its references and assets.
    ObjectBuilder trial(context.file, nullptr);
    trial.Add(*object, "/object");
    trial.ReadFields();
    // Stored only after the trial has passed, so a throw above leaves the previous tree and name
    // as they were.
    tree = *object;
    // Needs no check of its own: Add has already insisted on a non-empty string.
    rootName = tree["name"].get<std::string>();
}

SceneObject* Template::Build(SceneObject* parent, const glm::vec3* position, const glm::quat* rotation) const {
    ObjectBuilder builder(Path(), World::Current().Scenes().ActiveScene());
    SceneObject* root = builder.Add(tree, "/object");
    builder.ReadFields();
    // The root has no parent at this point, so setting the local pose sets the world pose.
    // AttachTo then converts it, and Commit comes last so that Awake sees the final parent and
    // position.
    if (position) root->SetLocalPosition(*position);
    if (rotation) root->SetLocalRotation(*rotation);
    builder.AttachTo(root, parent);
    builder.Commit();
    return root;
}

SceneObject* Template::Instantiate(SceneObject* parent) const { return Build(parent, nullptr, nullptr); }

SceneObject* Template::Instantiate(const glm::vec3& position, const glm::quat& rotation, SceneObject* parent) const {
    return Build(parent, &position, &rotation);
}

}  // namespace engine
