/*
 * Keeps the list of loaded scenes and changes it either at once through LoadScene or through
 * queued operations. LoadSceneAsync and UnloadSceneAsync stamp a request with the current frame,
 * and CompletePending carries it out in a later one, then signals its stream. Queueing and
 * unloading both go through the current World, which has to exist.
 */
#include "engine/scene/SceneManager.h"

#include <stdexcept>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

Scene* SceneManager::GetSceneAt(int position) const {
    if (position < 0 || position >= SceneCount()) throw std::out_of_range("no loaded scene at that position");
    return loaded[static_cast<std::size_t>(position)].get();
}

Scene* SceneManager::ActiveScene() const { return loaded.empty() ? nullptr : loaded.back().get(); }

Scene* SceneManager::LoadScene(int buildIndex, bool additive) {
    if (buildIndex < 0 || buildIndex >= BuildSceneCount())
        throw std::out_of_range("build index " + std::to_string(buildIndex) + " is not in the build list");
    auto scene = std::make_unique<Scene>(buildList[static_cast<std::size_t>(buildIndex)], buildIndex);
    Scene* raw = scene.get();
    if (!additive)
        while (!loaded.empty()) Unload(loaded.front().get());
    // Joins the list before the builder runs, so objects created without naming a scene land in
    // this one, the last of the list.
    loaded.push_back(std::move(scene));
    if (builder) builder(*raw, buildIndex);
    sceneLoaded.OnNext(raw);
    return raw;
}

rx::Observable<rx::Unit> SceneManager::LoadSceneAsync(int buildIndex) {
    auto operation = std::make_shared<Operation>();
    operation->load = true;
    operation->buildIndex = buildIndex;
    operation->scene = nullptr;
    operation->requestedInFrame = static_cast<long>(World::Current().Scheduler().FrameCount());
    pending.push_back(operation);
    return operation->done.AsObservable();
}

rx::Observable<rx::Unit> SceneManager::UnloadSceneAsync(Scene* scene) {
    auto operation = std::make_shared<Operation>();
    operation->load = false;
    operation->buildIndex = scene->BuildIndex();
    operation->scene = scene;
    operation->requestedInFrame = static_cast<long>(World::Current().Scheduler().FrameCount());
    pending.push_back(operation);
    return operation->done.AsObservable();
}

void SceneManager::CompletePending(long frame) {
    // Ready operations leave the pending list before any runs, because a load can reach code that
    // queues more. One asked for in frame 7 is kept by the call for frame 7 and run by the call
    // for 8.
    std::vector<std::shared_ptr<Operation>> ready;
    std::erase_if(pending, [&](const std::shared_ptr<Operation>& op) {
        if (op->requestedInFrame >= frame) return false;
        ready.push_back(op);
        return true;
    });
    for (auto& op : ready) {
        if (op->load) {
            LoadScene(op->buildIndex);
        } else {
            // An earlier operation may already have unloaded this scene, so its pointer is only
            // compared until a match is found; the stream is signalled either way.
            for (auto& scene : loaded)
                if (scene.get() == op->scene) {
                    Unload(op->scene);
                    break;
                }
        }
        op->done.OnNext(rx::Unit{});
    }
}

void SceneManager::Unload(Scene* scene) {
    for (auto* root : scene->RootObjects()) SceneObject::Destroy(root);
    // Destroy only marks and queues; the destructions have to run while the scene still owns its
    // objects.
    World::Current().RunDestructions();
    std::erase_if(loaded, [scene](const std::unique_ptr<Scene>& s) { return s.get() == scene; });
}

void SceneManager::UnloadAll() {
    while (!loaded.empty()) Unload(loaded.front().get());
}

}  // namespace engine
