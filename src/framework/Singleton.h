#pragma once

#include <memory>

#include "engine/core/TypeName.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

/// One instance of a plain class, made on first use and kept for the process.
template <class T>
class Singleton {
public:
    static T& Instance() {
        static std::unique_ptr<T> instance;
        if (!instance) instance = std::make_unique<T>();
        return *instance;
    }
};

/// One scene component of type T reached without the registry: the cached one while
/// its object lives, else the first active one found in the loaded scenes, else a new
/// object "<full type name>_Singleton" with a new T. Duplicates are not removed. An instance
/// counts as destroyed from the end of the frame of its Destroy (SceneObject::IsDestroyed):
/// in that frame it still serves, so no second holder is made beside it.
template <class T>
class SceneSingleton {
public:
    static T* Instance() {
        static engine::Ref<T> instance;
        if (instance) return instance.Get();
        auto& scenes = engine::World::Current().Scenes();
        for (int i = 0; i < scenes.SceneCount() && !instance; ++i)
            for (auto& object : scenes.GetSceneAt(i)->Objects()) {
                if (object->IsDestroyed() || !object->ActiveInHierarchy()) continue;
                if (T* found = object->template GetComponent<T>()) {
                    instance = engine::Ref<T>(found);
                    break;
                }
            }
        if (!instance) {
            auto* holder = engine::SceneObject::Create(engine::FullTypeName<T>() + "_Singleton");
            instance = engine::Ref<T>(holder->template AddComponent<T>());
        }
        return instance.Get();
    }
};

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
