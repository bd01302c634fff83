#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Material;
class ParticleEffect;
class FloatingText;
class SceneManager;
class SceneObject;
}  // namespace engine

namespace render {

class GpuMesh;
class MeshCache;

/// A mesh to draw this frame, at its object's world transform.
struct Drawable {
    const GpuMesh* mesh = nullptr;
    glm::mat4 model{1.f};
    /// Null: plain lit white.
    const engine::Material* material = nullptr;
    bool castShadows = true;
};

/// The sun of the scene.
struct SceneLight {
    /// Unit vector the light travels along.
    glm::vec3 direction{0.3f, -0.8f, 0.5f};
    /// Colour × intensity.
    glm::vec3 color{1.f, 0.96f, 0.88f};
};

/// What the loaded scenes hold to draw in a frame: the meshes of active objects (with
/// MeshFilter + MeshRenderer, or a SkinnedMeshRenderer baked with its blend shapes),
/// the particle effects, the floating texts and the first active light. A
/// TweenAnimation multiplies its object's scale by Scale() and adds Offset() to its
/// position, for its children too.
class SceneDrawables {
public:
    /// Gathers everything from `scenes`, uploading meshes through `cache` as needed.
    void Collect(engine::SceneManager& scenes, MeshCache& cache);

    /// The meshes, in hierarchy order.
    const std::vector<Drawable>& Meshes() const { return meshes; }
    /// The particle effects that have living particles.
    const std::vector<const engine::ParticleEffect*>& Particles() const { return particles; }
    /// The floating texts.
    const std::vector<const engine::FloatingText*>& Texts() const { return texts; }
    /// The first active light, or a default sun.
    const SceneLight& Light() const { return light; }

private:
    void Visit(const engine::SceneObject& object, const glm::mat4& parent, MeshCache& cache);

    std::vector<Drawable> meshes;
    std::vector<const engine::ParticleEffect*> particles;
    std::vector<const engine::FloatingText*> texts;
    SceneLight light;
    bool lightFound = false;
};

}  // namespace render
