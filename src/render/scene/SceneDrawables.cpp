/*
 * Flattens the scene hierarchies into lists for one frame, walking depth first and passing each
 * object's world matrix down to its children. Collect resets the lists and the light, then Visit
 * fills them. The lists hold raw pointers into the cache and the scene objects, so they must be
 * collected again once either has let go of them.
 */
#include "render/scene/SceneDrawables.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/effects/FloatingText.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/effects/TweenAnimation.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "render/scene/MeshCache.h"

namespace render {

void SceneDrawables::Collect(engine::SceneManager& scenes, MeshCache& cache) {
    meshes.clear();
    particles.clear();
    texts.clear();
    light = SceneLight{};
    // The default direction is about 0.99 long, so it is scaled to the unit length that SceneLight
    // promises.
    light.direction = glm::normalize(light.direction);
    lightFound = false;
    for (int i = 0; i < scenes.SceneCount(); ++i)
        for (engine::SceneObject* root : scenes.GetSceneAt(i)->RootObjects())
            if (root->ActiveSelf() && !root->IsDestroyed()) Visit(*root, glm::mat4(1.f), cache);
}

// Adds what one object holds, then recurses. An inactive or destroyed object is skipped by its
// caller, which leaves out its whole subtree.
void SceneDrawables::Visit(const engine::SceneObject& object, const glm::mat4& parent, MeshCache& cache) {
    glm::vec3 position = object.LocalPosition();
    glm::vec3 scale = object.LocalScale();
    if (auto* tween = object.GetComponent<engine::TweenAnimation>()) {
        position += tween->Offset();
        scale *= tween->Scale();
    }
    // Applied to a point from right to left: scale, rotate, move, then the parent's transform. The
    // tween is already in it, so children inherit it through this matrix.
    const glm::mat4 model = glm::scale(glm::translate(parent, position) * glm::mat4_cast(object.LocalRotation()), scale);

    auto add = [&](const GpuMesh* mesh, const engine::Material* material, bool castShadows) {
        // The cache gives null for a skinned renderer without a mesh.
        if (!mesh) return;
        meshes.push_back(Drawable{mesh, model, material, castShadows});
    };
    if (auto* renderer = object.GetComponent<engine::MeshRenderer>())
        if (auto* filter = object.GetComponent<engine::MeshFilter>())
            if (auto mesh = filter->SharedMesh()) add(&cache.Of(mesh), renderer->material.Get(), renderer->castShadows);
    if (auto* skinned = object.GetComponent<engine::SkinnedMeshRenderer>())
        add(cache.Of(*skinned), skinned->material.Get(), skinned->castShadows);
    if (auto* effect = object.GetComponent<engine::ParticleEffect>(); effect && !effect->Particles().empty())
        particles.push_back(effect);
    if (auto* text = object.GetComponent<engine::FloatingText>()) texts.push_back(text);
    // The first light in visiting order wins, parents before children and earlier scenes before
    // later ones.
    if (auto* sun = object.GetComponent<engine::Light>(); sun && !lightFound) {
        light = SceneLight{sun->Direction(), sun->color * sun->intensity};
        lightFound = true;
    }

    for (engine::SceneObject* child : object.Children())
        if (child->ActiveSelf() && !child->IsDestroyed()) Visit(*child, model, cache);
}

}  // namespace render
