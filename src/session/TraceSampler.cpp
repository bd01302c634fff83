/*
 * Looks through the loaded scenes at the end of a frame and writes what it finds to the trace.
 * LateUpdate decides which of the two samplers run; both walk the objects through ForEachObject.
 * The label sampler compares each text with the one remembered under the object's path and writes
 * only differences, while the state sampler gathers the whole scene into one record.
 */
#include "session/TraceSampler.h"

#include "engine/camera/CameraRig.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/TextLabel.h"
#include "game/collect/CollectableItem.h"
#include "game/collect/GravitySource.h"
#include "game/collect/HoleManager.h"
#include "game/collect/HoleMovement.h"

namespace session {

using nlohmann::json;
using namespace GameAssets::Scripts;

namespace {

// "Canvas/Timer/Text": the object's name under its parents'.
std::string PathOf(const engine::SceneObject& object) {
    std::string path = object.Name();
    for (const engine::SceneObject* parent = object.Parent(); parent; parent = parent->Parent()) path = parent->Name() + "/" + path;
    return path;
}

json Vector(glm::vec3 v) { return json::array({v.x, v.y, v.z}); }

template <class Visit>
void ForEachObject(engine::World& world, Visit visit) {
    // Objects already marked destroyed can still be in a scene's list and are passed over;
    // inactive ones are visited.
    auto& scenes = world.Scenes();
    for (int i = 0; i < scenes.SceneCount(); ++i)
        for (const auto& object : scenes.GetSceneAt(i)->Objects())
            if (!object->IsDestroyed()) visit(*object);
}

}  // namespace

void TraceSampler::LateUpdate(float) {
    if (labels) SampleLabels();
    // The test for a positive interval comes first because it also guards the modulo against zero.
    // With 30, a record is written on frames whose count is a multiple of 30.
    if (stateEvery > 0 && world.Scheduler().FrameCount() % stateEvery == 0) SampleState();
}

void TraceSampler::SampleLabels() {
    ForEachObject(world, [this](engine::SceneObject& object) {
        const auto* label = object.GetComponent<engine::TextLabel>();
        if (!label) return;
        const std::string path = PathOf(object);
        // On first sight the text is inserted and added is true, so the record is written even
        // though the stored and current texts are equal.
        auto [known, added] = texts.try_emplace(path, label->text);
        if (!added && known->second == label->text) return;
        known->second = label->text;
        trace.Write({{"kind", "label"}, {"name", path}, {"text", label->text}});
    });
}

void TraceSampler::SampleState() {
    json state = {{"kind", "state"}};
    int itemsLeft = 0;
    ForEachObject(world, [&](engine::SceneObject& object) {
        if (auto* item = object.GetComponent<CollectableItem>(); item && !item->Collected()) ++itemsLeft;
        // Items are counted before this test, so inactive ones count too, whereas the hole must be
        // active. Without an active hole its fields are simply missing from the record.
        if (!object.GetComponent<HoleMovement>() || !object.ActiveInHierarchy()) return;
        state["hole"] = Vector(object.Position());
        state["holeScale"] = object.LocalScale().x;
        if (auto* opening = object.GetComponent<HoleManager>()) state["holeSize"] = opening->holeSize;
        if (auto* pull = object.GetComponent<GravitySource>()) state["pullRadius"] = pull->capsuleRadius;
    });
    if (engine::CameraRig::HasCurrent()) state["camera"] = Vector(engine::CameraRig::Current().Output().position);
    state["itemsLeft"] = itemsLeft;
    trace.Write(state);
}

}  // namespace session
