/*
 * Turns a camera pose and a window size into view and projection matrices, then uses them to map
 * world points to pixels and to tell how large a world unit appears. The constructor settles the
 * pull-back for narrow windows first, since the position and both matrices follow from it.
 */
#include "render/scene/CameraView.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace render {

namespace {

// The clamp keeps the tangent of half the angle finite and above 0, as PullBack divides by it.
float FieldOfView(const engine::CameraPose& pose) { return glm::radians(std::clamp(pose.fieldOfView, 1.f, 179.f)); }

}  // namespace

float CameraView::PullBack(const engine::CameraPose& pose, float aspect) {
    if (pose.frameWidth <= 0 || pose.frameDistance <= 0 || aspect >= LandscapeAspect) return 0.f;
    const float share = std::clamp((LandscapeAspect - aspect) / (LandscapeAspect - 1.f), 0.f, 1.f);
    // Half the window's width spans tan(fov / 2) × aspect units at depth 1.
    const float wanted = 0.5f * pose.frameWidth * share / (std::tan(0.5f * FieldOfView(pose)) * aspect);
    // With share 1, frameWidth 10, a 90 degree view and aspect 0.5, wanted is 10; a frameDistance
    // of 6 then moves the camera back 4.
    return std::max(0.f, wanted - pose.frameDistance);
}

// Members initialise in declaration order, so pose and pullBack must be declared before position,
// whose initialiser reads both.
CameraView::CameraView(const engine::CameraPose& pose, float width, float height)
    : pose(pose),
      pullBack(PullBack(pose, std::max(width, 1.f) / std::max(height, 1.f))),
      position(pose.position - Forward() * pullBack),
      width(std::max(width, 1.f)),
      height(std::max(height, 1.f)) {
    const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.f), position) * glm::mat4_cast(pose.rotation);
    view = glm::inverse(cameraToWorld);
    const float fov = FieldOfView(pose);
    projection = glm::perspectiveLH_NO(fov, this->width / this->height, Near, Far);
    viewProjection = projection * view;
}

glm::vec3 CameraView::Forward() const { return glm::normalize(pose.rotation * glm::vec3(0, 0, 1)); }

std::optional<glm::vec2> CameraView::WorldToScreen(const glm::vec3& world) const {
    const glm::vec4 clip = viewProjection * glm::vec4(world, 1.f);
    // w is the depth along the view, so this drops points behind the camera and avoids dividing by
    // 0.
    if (clip.w < Near) return std::nullopt;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return glm::vec2((ndc.x + 1.f) * 0.5f * width, (1.f - ndc.y) * 0.5f * height);
}

float CameraView::PixelsPerUnit(const glm::vec3& world) const {
    const float depth = std::max((view * glm::vec4(world, 1.f)).z, Near);
    // projection[1][1] is 1 / tan(fov / 2): half the window's height spans that many units at depth 1.
    return projection[1][1] * 0.5f * height / depth;
}

float CameraView::TextPixelsPerUnit(const glm::vec3& world) const {
    if (pullBack <= 0) return PixelsPerUnit(world);
    const float depth = (view * glm::vec4(world, 1.f)).z;
    const float posed = projection[1][1] * 0.5f * height / std::max(depth - pullBack, Near);
    // Geometric mean of the pulled-back and the posed scale: at depth 20 with pullBack 15 the
    // posed scale is 4 times larger, so text gets 2 times the plain one.
    return std::sqrt(PixelsPerUnit(world) * posed);
}

}  // namespace render
