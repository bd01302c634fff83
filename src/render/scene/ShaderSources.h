#pragma once

#include <string>

#include "render/scene/Surface.h"

namespace render {

/// The GLSL 330 core sources of the scene's programs. The meshes are lit and fogged per
/// vertex (the models are flat-shaded, so a face's light is the same at each of its
/// corners); a pixel only adds the ground's stripes and the ring's and pit's patterns.
struct ShaderSources {
    /// The mesh program of `surface`: its vertex and fragment sources, each made for that surface alone.
    static std::string MeshVertex(Surface surface);
    static std::string MeshFragment(Surface surface);
    /// A triangle that covers the screen on the far plane, carrying each corner's view ray.
    static const char* const SkyVertex;
    /// The sky graded from the horizon up along each pixel's ray.
    static const char* const SkyFragment;
    /// Casters flattened along the light onto the ground, each vertex carrying the factor
    /// that takes lit ground to shadowed ground (faded by the fog).
    static std::string GroundShadowVertex();
    static const char* const GroundShadowFragment;
    /// Camera-facing quads of particles, round and soft.
    static const char* const ParticleVertex;
    static const char* const ParticleFragment;
};

}  // namespace render
