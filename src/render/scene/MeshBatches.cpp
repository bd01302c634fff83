/*
 * Turns the frame's drawables into two lists of batches over one instance buffer. Build tests each
 * mesh by its bounding sphere and collects candidates, then Group sorts them and appends their
 * instances. A mesh that is both seen and casting has its instance stored twice. Candidates point
 * into the caller's vector, so they are good only during Build.
 */
#include "render/scene/MeshBatches.h"

#include <algorithm>
#include <tuple>

#include "engine/assets/Material.h"
#include "render/gl/Gl.h"
#include "render/scene/Frustum.h"
#include "render/scene/SceneDrawables.h"

namespace render {

namespace {

// The columns' lengths are the scales along the model's axes; a scale of (1, 3, 2) gives 3, so the
// sphere still encloses the stretched mesh.
float LargestScale(const glm::mat4& model) {
    return std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
}

}  // namespace

MeshBatches::MeshBatches() { glGenBuffers(1, &buffer); }

MeshBatches::~MeshBatches() { glDeleteBuffers(1, &buffer); }

void MeshBatches::Build(const std::vector<Drawable>& meshes, const Frustum& view, const Reach& reach, glm::vec3 lightDirection) {
    seen.clear();
    casting.clear();
    for (const auto& drawable : meshes) {
        if (drawable.mesh->IsEmpty()) continue;
        const glm::vec3 centre = glm::vec3(drawable.model * glm::vec4(drawable.mesh->BoundsCentre(), 1.f));
        const float radius = drawable.mesh->BoundsRadius() * LargestScale(drawable.model);
        const float distance = glm::length(centre - reach.eye) - radius;
        // The distance is to the sphere's near side. With smallest at 0.002, a radius of 0.1 is
        // dropped beyond 50 units.
        if (distance > reach.farthest || radius < reach.smallest * distance) continue;
        const Surface surface = drawable.material ? SurfaceOf(drawable.material->shader) : Surface::Lit;
        if (view.Touches(centre, radius)) seen.push_back({&drawable, surface});
        if (!drawable.castShadows || surface == Surface::Ground) continue;
        // Tested apart from the view, since a mesh out of sight can still throw its shadow into
        // it.
        if (view.TouchesShadowOf(centre, radius, lightDirection)) casting.push_back({&drawable, surface});
    }
    // Cleared once for both groups, because first is an index into the shared buffer: after 5
    // visible instances the first caster batch starts at 5.
    instances.clear();
    Group(seen, visible);
    Group(casting, casters);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // A new store each frame, so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData)), instances.data(), GL_STREAM_DRAW);
}

void MeshBatches::Group(std::vector<Candidate>& chosen, std::vector<MeshBatch>& batches) {
    batches.clear();
    // Sorting puts equal mesh and material side by side, so the loop below need only compare with
    // the last batch.
    std::sort(chosen.begin(), chosen.end(), [](const Candidate& a, const Candidate& b) {
        return std::tuple(a.surface, a.drawable->mesh, a.drawable->material) <
               std::tuple(b.surface, b.drawable->mesh, b.drawable->material);
    });
    for (const Candidate& candidate : chosen) {
        const Drawable& drawable = *candidate.drawable;
        if (batches.empty() || batches.back().mesh != drawable.mesh || batches.back().material != drawable.material)
            batches.push_back({drawable.mesh, drawable.material, candidate.surface, static_cast<int>(instances.size()), 0});
        // The inverse transpose keeps normals perpendicular to their surface under uneven scale.
        instances.push_back({drawable.model, glm::transpose(glm::inverse(glm::mat3(drawable.model)))});
        ++batches.back().count;
    }
}

}  // namespace render
