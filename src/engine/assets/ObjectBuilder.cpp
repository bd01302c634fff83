/*
 * Turns authored JSON trees into linked objects and components, then hands them to the scene. Add
 * runs first and queues each component with a pointer to its JSON; ReadFields works through that
 * queue once all objects exist, so FindByName can resolve names in any direction. AttachTo may
 * then hang the root under a parent, and Commit comes last. The caller's JSON must stay alive and
 * unmoved from Add until ReadFields is done, because the queue points into it.
 */
#include "engine/assets/ObjectBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/JsonNumbers.h"
#include "engine/assets/LoadError.h"
#include "engine/physics/Layers.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// A key outside this set is an error in Add, so a misspelt key is reported instead of being
// ignored.
const std::set<std::string> objectKeys = {"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"};

}  // namespace

ObjectBuilder::ObjectBuilder(std::string file, Scene* scene) : file(std::move(file)), scene(scene) {
    // `this->file` is needed because the parameter of the same name has been moved from. The
    // lambda below captures `this`, so a builder has to stay at its address while its context is
    // in use.
    context.file = this->file;
    context.findObject = [this](const std::string& name, std::string& problem) { return FindByName(name, problem); };
    context.loadAsset = [](const std::string& path) { return AssetDatabase::Current().Load(path); };
}

SceneObject* ObjectBuilder::Add(const nlohmann::json& spec, const std::string& pointer, SceneObject* parent) {
    if (!spec.is_object()) throw LoadError(file, pointer, "expected an object");
    for (auto it = spec.begin(); it != spec.end(); ++it)
        if (!objectKeys.count(it.key())) throw LoadError(file, pointer + "/" + it.key(), "unknown object key \"" + it.key() + "\"");

    // Counts the objects of every Add on this builder since the last Commit, not just those of one
    // tree.
    if (objects.size() >= MaxObjects)
        throw LoadError(file, pointer, "more than " + std::to_string(MaxObjects) + " objects in one file");
    // A root without a parent has depth 1, so 32 levels fit and the 33rd is refused. This also
    // bounds the recursion of Add.
    int depth = 1;
    for (SceneObject* p = parent; p; p = p->Parent()) ++depth;
    if (depth > MaxDepth)
        throw LoadError(file, pointer, "children nested deeper than " + std::to_string(MaxDepth) + " levels");

    auto name = spec.find("name");
    if (name == spec.end() || !name->is_string() || name->get<std::string>().empty())
        throw LoadError(file, pointer + "/name", "every object needs a name");
    auto object = std::make_shared<SceneObject>(name->get<std::string>(), scene);
    objects.push_back(object);
    SceneObject* raw = object.get();
    // SaveAuthoredFields later uses this file and pointer to find the object's entry again.
    raw->origin = {file, pointer};

    if (auto tag = spec.find("tag"); tag != spec.end()) {
        if (!tag->is_string()) throw LoadError(file, pointer + "/tag", "expected a string");
        raw->tag = tag->get<std::string>();
    }
    if (auto layer = spec.find("layer"); layer != spec.end()) {
        // -1 stands for "no usable value" and fails the range check, as happens for true or 3.5.
        // Large unsigned numbers are cut to 32, which is just outside the range, before the
        // conversion to a signed type.
        long long number = -1;
        if (layer->is_number_unsigned()) number = static_cast<long long>(std::min<std::uint64_t>(layer->get<std::uint64_t>(), 32));
        else if (layer->is_number_integer()) number = layer->get<long long>();
        else if (layer->is_string()) number = Layers::NameToLayer(layer->get<std::string>());
        if (number < 0 || number > 31)
            throw LoadError(file, pointer + "/layer", "expected a layer number 0 to 31 or a layer name");
        raw->layer = static_cast<int>(number);
    }
    if (auto active = spec.find("active"); active != spec.end()) {
        if (!active->is_boolean()) throw LoadError(file, pointer + "/active", "expected true or false");
        raw->activeSelf = active->get<bool>();
        SceneObject::HierarchyChanged();
    }
    if (auto position = spec.find("position"); position != spec.end())
        raw->localPosition = ReadBounded(*position, pointer + "/position", MaxCoordinate);
    if (auto rotation = spec.find("rotation"); rotation != spec.end())
        raw->localRotation = glm::quat(glm::radians(ReadBounded(*rotation, pointer + "/rotation", MaxAngle)));
    if (auto scale = spec.find("scale"); scale != spec.end())
        raw->localScale = ReadBounded(*scale, pointer + "/scale", MaxScale, true);

    // The link must exist before the children are added below: their depth check walks up through
    // Parent().
    if (parent) {
        raw->parent = parent;
        parent->children.push_back(raw);
        SceneObject::HierarchyChanged();
    }

    if (auto list = spec.find("components"); list != spec.end()) {
        if (!list->is_array()) throw LoadError(file, pointer + "/components", "expected a list of components");
        for (std::size_t i = 0; i < list->size(); ++i) {
            const auto& entry = (*list)[i];
            const std::string place = pointer + "/components/" + std::to_string(i);
            auto type = entry.is_object() ? entry.find("type") : entry.end();
            if (!entry.is_object() || type == entry.end() || !type->is_string())
                throw LoadError(file, place, "a component needs its \"type\"");
            auto component = ComponentRegistry::Create(type->get<std::string>());
            if (!component) throw LoadError(file, place + "/type", "unknown component \"" + type->get<std::string>() + "\"");
            component->object = raw;
            if (auto enabled = entry.find("enabled"); enabled != entry.end()) {
                if (!enabled->is_boolean()) throw LoadError(file, place + "/enabled", "expected true or false");
                component->enabled = enabled->get<bool>();
            }
            // Queued before the move on the next line, which would leave `component` null. The raw
            // pointer stays good because the move passes on ownership, not the component itself.
            components.push_back({component.get(), &entry, place});
            raw->components.push_back(std::move(component));
        }
    }
    // Children come after the object's own components, so a parent's components precede its
    // children's in the queue and wake first.
    if (auto children = spec.find("children"); children != spec.end()) {
        if (!children->is_array()) throw LoadError(file, pointer + "/children", "expected a list of objects");
        for (std::size_t i = 0; i < children->size(); ++i)
            Add((*children)[i], pointer + "/children/" + std::to_string(i), raw);
    }
    return raw;
}

// With `uniform`, 2 becomes (2, 2, 2). An error points at the number itself, or at the axis within
// a list: a scale of [1, 20000, 1] fails at "/scale/1".
glm::vec3 ObjectBuilder::ReadBounded(const nlohmann::json& value, const std::string& place, float bound, bool uniform) const {
    const glm::vec3 v = uniform && value.is_number() ? glm::vec3(ReadFloat(value, file, place)) : ReadVector3(value, file, place);
    for (int i = 0; i < 3; ++i)
        if (std::fabs(v[i]) > bound) {
            const std::string at = value.is_number() ? place : place + "/" + std::to_string(i);
            throw LoadError(file, at, "out of range (at most " + std::to_string(static_cast<long long>(bound)) + " either way)");
        }
    return v;
}

SceneObject* ObjectBuilder::FindByName(const std::string& name, std::string& problem) const {
    // "A/B" names a child B of an object A; a plain name must be unique in the file.
    const auto slash = name.rfind('/');
    const std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
    SceneObject* match = nullptr;
    int count = 0;
    for (auto& object : objects) {
        if (object->Name() != last) continue;
        if (slash != std::string::npos) {
            std::string path = object->Name();
            // Builds the path from the root down, so "Door/Handle" is compared with the end of
            // "Room/Door/Handle".
            for (auto* p = object->Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
            if (path.size() < name.size() || path.compare(path.size() - name.size(), name.size(), name) != 0) continue;
        }
        match = object.get();
        ++count;
    }
    // Null has two meanings for the caller: with no match `problem` is left untouched, with
    // several it holds the explanation.
    if (count > 1) problem = "more than one object is named \"" + name + "\"; name it by its path (\"Parent/" + last + "\")";
    return count == 1 ? match : nullptr;
}

void ObjectBuilder::ReadFields() {
    // Add has already used "type" and "enabled", so the reader must not reject them as unknown
    // fields.
    for (auto& pending : components) JsonFieldReader(*pending.spec, pending.pointer, context, {"type", "enabled"}).Read(*pending.component);
}

// Expects a root that has no parent yet, so its local pose is its world pose. With an unrotated,
// unscaled parent at (10, 0, 0), a root at (12, 0, 0) gets the local position (2, 0, 0).
void ObjectBuilder::AttachTo(SceneObject* root, SceneObject* parent) {
    if (!parent) return;
    const glm::mat4 toParent = glm::inverse(parent->WorldMatrix());
    const glm::vec3 worldPosition = root->localPosition;
    root->localPosition = glm::vec3(toParent * glm::vec4(worldPosition, 1.f));
    root->localRotation = glm::inverse(parent->Rotation()) * root->localRotation;
    root->parent = parent;
    parent->children.push_back(root);
    SceneObject::HierarchyChanged();
}

// Needs a non-null scene. The loops stay separate so that every object is adopted and every
// component registered before the first Awake runs, which may look for any of them.
void ObjectBuilder::Commit() {
    for (auto& object : objects) scene->Adopt(object);
    for (auto& pending : components) World::Current().Register(pending.component);
    for (auto& pending : components) pending.component->Awake();
    objects.clear();
    components.clear();
}

}  // namespace engine
