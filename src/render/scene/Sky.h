#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "render/gl/ShaderProgram.h"

namespace render {

class CameraView;

/// What lies behind everything: a sky graded from the haze at the horizon up to the
/// zenith. Below the horizon the sky is all haze, which the frame's clear paints
/// (ClearColour); the gradient is drawn after the meshes on the far plane and only over
/// the part of the screen that looks above the horizon, so it fills only the pixels no
/// mesh covered there and costs nothing when the camera looks down at the ground.
class Sky {
public:
    /// Compiles its program and makes its buffer (the GL context must be current).
    Sky();
    ~Sky();
    Sky(const Sky&) = delete;
    Sky& operator=(const Sky&) = delete;

    /// The colour to clear the frame to: the sky's own below the horizon.
    static glm::vec3 ClearColour();
    /// The part of the screen (normalised device coordinates, a convex polygon in order,
    /// empty when there is none) whose view rays point above the horizon, for a camera at
    /// `eye` whose view-projection inverts to `inverseViewProjection`.
    static std::vector<glm::vec2> AboveHorizon(const glm::mat4& inverseViewProjection, glm::vec3 eye);

    /// Fills the uncovered pixels above the horizon as `camera` sees the sky.
    void Draw(const CameraView& camera);

private:
    std::unique_ptr<ShaderProgram> program;
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
};

}  // namespace render
