#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/camera/CameraPose.h"

namespace render {

/// The camera rig's pose as a perspective view of a window: the engine's left-handed
/// convention (+Z forward, +Y up, +X right) kept, so the picture is not mirrored.
class CameraView {
public:
    static constexpr float Near = 0.1f;
    static constexpr float Far = 300.f;

    /// The view from `pose` onto a window of `width` × `height` pixels.
    CameraView(const engine::CameraPose& pose, float width, float height);

    /// World → camera space (left-handed, +Z forward).
    const glm::mat4& View() const { return view; }
    /// Camera space → clip space.
    const glm::mat4& Projection() const { return projection; }
    /// World → clip space.
    const glm::mat4& ViewProjection() const { return viewProjection; }
    /// Where the camera stands.
    glm::vec3 Position() const { return pose.position; }
    /// Unit vector the camera looks along.
    glm::vec3 Forward() const;

    /// Window pixels (y downwards) of `world`, or nothing when it is behind the near plane.
    std::optional<glm::vec2> WorldToScreen(const glm::vec3& world) const;
    /// Window pixels per world unit for something facing the camera at `world`.
    float PixelsPerUnit(const glm::vec3& world) const;

private:
    engine::CameraPose pose;
    float width;
    float height;
    glm::mat4 view;
    glm::mat4 projection;
    glm::mat4 viewProjection;
};

}  // namespace render
