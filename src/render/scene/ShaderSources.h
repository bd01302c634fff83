#pragma once

namespace render {

/// The GLSL 330 core sources of the scene's programs.
struct ShaderSources {
    /// Lighting shared by the meshes and the backdrop: sky ambient, wrapped key light, fog,
    /// colour space conversions. Begins with the #version line, so it leads a fragment source.
    static const char* const LightingPrelude;
    /// Meshes: world position, normal, vertex colour and object-space position.
    static const char* const MeshVertex;
    /// Meshes: every Surface, selected by uSurface.
    static const char* const MeshFragment;
    /// A triangle that covers the screen on the far plane, with its normalised device position.
    static const char* const ScreenVertex;
    /// The sky above the horizon and the meadow below it, seen along each pixel's ray.
    static const char* const BackdropFragment;
    /// Depth only, from the light.
    static const char* const ShadowVertex;
    static const char* const ShadowFragment;
    /// Camera-facing quads of particles, round and soft.
    static const char* const ParticleVertex;
    static const char* const ParticleFragment;
};

}  // namespace render
