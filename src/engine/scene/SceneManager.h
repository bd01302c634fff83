#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rx/ReplaySubject.h"

namespace engine {

class Scene;

/// The loaded scenes and the loading of scenes by build index. Loads and unloads
/// are asynchronous: asked for in one frame, they are done at the end of a later
/// frame, and the returned stream then delivers one empty value (at once to a
/// subscriber that comes after that).
class SceneManager {
public:
    /// Fills a new scene from the scene file of a build index; throws on a bad file,
    /// leaving the scene empty.
    using Builder = std::function<void(Scene& scene, int buildIndex)>;

    void SetBuilder(Builder builder) { this->builder = std::move(builder); }
    void SetBuildList(std::vector<std::string> sceneNames) { buildList = std::move(sceneNames); }
    int BuildSceneCount() const { return static_cast<int>(buildList.size()); }

    /// Number of scenes loaded now.
    int SceneCount() const { return static_cast<int>(loaded.size()); }
    /// The loaded scene at `position` of the list of loaded scenes (oldest first).
    Scene* GetSceneAt(int position) const;
    /// Where new objects go: the most recently loaded scene.
    Scene* ActiveScene() const;

    /// Loads `buildIndex` at once: in single mode (the engine's first scene) it replaces
    /// every loaded scene, additive it joins them.
    Scene* LoadScene(int buildIndex, bool additive = false);
    /// Loads `buildIndex` in single mode at the end of a later frame.
    rx::Observable<rx::Unit> LoadSceneAsync(int buildIndex);
    /// Unloads `scene` at the end of a later frame.
    rx::Observable<rx::Unit> UnloadSceneAsync(Scene* scene);
    /// Every scene that has finished loading.
    rx::Observable<Scene*> SceneLoaded() const { return sceneLoaded.AsObservable(); }

    /// End of frame `frame`: runs the operations asked for in earlier frames.
    void CompletePending(long frame);
    /// Destroys every object of every loaded scene (shutting down).
    void UnloadAll();

private:
    struct Operation {
        bool load;
        int buildIndex;
        Scene* scene;
        long requestedInFrame;
        rx::ReplaySubject<rx::Unit> done{1};
    };
    void Unload(Scene* scene);

    Builder builder;
    std::vector<std::string> buildList;
    std::vector<std::unique_ptr<Scene>> loaded;
    std::vector<std::shared_ptr<Operation>> pending;
    rx::Subject<Scene*> sceneLoaded;
};

}  // namespace engine
