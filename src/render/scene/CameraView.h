#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/camera/CameraPose.h"

namespace render {

/// The camera rig's pose as a perspective view of a window: the engine's left-handed
/// convention (+Z forward, +Y up, +X right) kept, so the picture is not mirrored.
///
/// The pose's vertical field of view frames landscape windows. A narrower window would lose
/// the sides of what the pose frames, so the view stands further back along its line of
/// sight until the pose's frame width fits across the window at the framed distance: in full
/// on square and portrait windows, easing in from nothing at the landscape reference aspect
/// (so landscape is drawn exactly as posed, and no aspect jumps). The pose itself, which
/// the game and its traces see, never moves.
class CameraView {
public:
    static constexpr float Near = 0.1f;
    static constexpr float Far = 300.f;
    /// Width / height from which a window is drawn exactly as posed.
    static constexpr float LandscapeAspect = 16.f / 9.f;

    /// How far the view of `pose` stands behind the pose on a window of `aspect` (width / height).
    static float PullBack(const engine::CameraPose& pose, float aspect);

    /// The view from `pose` onto a window of `width` × `height` pixels.
    CameraView(const engine::CameraPose& pose, float width, float height);

    /// World → camera space (left-handed, +Z forward).
    const glm::mat4& View() const { return view; }
    /// Camera space → clip space.
    const glm::mat4& Projection() const { return projection; }
    /// World → clip space.
    const glm::mat4& ViewProjection() const { return viewProjection; }
    /// Where the view stands: the pose's position, pulled back on narrow windows.
    glm::vec3 Position() const { return position; }
    /// How far Position() stands behind the pose's position (0 on landscape windows).
    float PullBack() const { return pullBack; }
    /// Unit vector the camera looks along.
    glm::vec3 Forward() const;

    /// Window pixels (y downwards) of `world`, or nothing when it is behind the near plane.
    std::optional<glm::vec2> WorldToScreen(const glm::vec3& world) const;
    /// Window pixels per world unit for something facing the camera at `world`.
    float PixelsPerUnit(const glm::vec3& world) const;
    /// The same for words floating in the world: half-way (geometrically) between this view's
    /// and the pose's own, so a view pulled back for a narrow window keeps them readable
    /// without letting them fill its width. Equal to PixelsPerUnit without a pull-back.
    float TextPixelsPerUnit(const glm::vec3& world) const;

private:
    engine::CameraPose pose;
    float pullBack;
    glm::vec3 position;
    float width;
    float height;
    glm::mat4 view;
    glm::mat4 projection;
    glm::mat4 viewProjection;
};

}  // namespace render
