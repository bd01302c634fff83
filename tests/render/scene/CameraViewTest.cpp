#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/LookRotation.h"
#include "render/scene/CameraView.h"

namespace {

using render::CameraView;

// The collect camera of a level: 9 up and 7.5 behind the hole, looking at it, 55° of view,
// keeping the field's 19 units in view.
engine::CameraPose HoleCamera() {
    const glm::vec3 position{0, 9, -7.5f};
    return engine::CameraPose{position, engine::LookRotation(-position), 55.f, 19.f, glm::length(position)};
}

// Window x of the points half the frame width either side of the framed point.
std::pair<float, float> FrameEdges(const CameraView& view, const engine::CameraPose& pose) {
    const glm::vec3 right = pose.rotation * glm::vec3(1, 0, 0);
    const auto left = view.WorldToScreen(-right * (pose.frameWidth / 2));
    const auto rightEdge = view.WorldToScreen(right * (pose.frameWidth / 2));
    return {left->x, rightEdge->x};
}

TEST(CameraView, LandscapeWindowsAreDrawnExactlyAsPosed) {
    const engine::CameraPose pose = HoleCamera();
    for (const auto& [width, height] : {std::pair{1280.f, 720.f}, {1920.f, 1080.f}, {2560.f, 1080.f}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const CameraView view(pose, width, height);
        EXPECT_EQ(view.PullBack(), 0.f);
        EXPECT_EQ(view.Position(), pose.position);
    }
}

TEST(CameraView, SquareAndPortraitWindowsKeepTheFrameWidthAcrossTheWindow) {
    const engine::CameraPose pose = HoleCamera();
    for (const auto& [width, height] : {std::pair{1000.f, 1000.f}, {1080.f, 1920.f}, {720.f, 1560.f}, {1080.f, 2520.f}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const CameraView view(pose, width, height);
        EXPECT_GT(view.PullBack(), 0.f);
        const auto [left, right] = FrameEdges(view, pose);
        EXPECT_NEAR(left, 0.f, 0.01f * width);
        EXPECT_NEAR(right, width, 0.01f * width);
        // The view only steps back along its line of sight: the framed point stays in the middle.
        const auto middle = view.WorldToScreen(glm::vec3(0));
        EXPECT_NEAR(middle->x, width / 2, 0.5f);
        EXPECT_NEAR(middle->y, height / 2, 0.5f);
    }
}

TEST(CameraView, ThePullBackGrowsSmoothlyAsTheWindowNarrowsFromLandscape) {
    const engine::CameraPose pose = HoleCamera();
    float previous = 0.f;
    // Down to 9:21 in steps of a hundredth: no step moves the view by more than 3 % of its distance.
    for (float aspect = CameraView::LandscapeAspect; aspect > 9.f / 21.f; aspect -= 0.01f) {
        const float pullBack = CameraView::PullBack(pose, aspect);
        EXPECT_GE(pullBack, previous) << "aspect " << aspect;
        EXPECT_LT(pullBack - previous, 0.03f * (pose.frameDistance + pullBack)) << "aspect " << aspect;
        previous = pullBack;
    }
}

TEST(CameraView, FloatingWordsShrinkLessThanTheViewOnNarrowWindows) {
    const engine::CameraPose pose = HoleCamera();
    const CameraView landscape(pose, 1280, 720);
    EXPECT_EQ(landscape.TextPixelsPerUnit(glm::vec3(0)), landscape.PixelsPerUnit(glm::vec3(0)));
    const CameraView portrait(pose, 720, 1560);
    const CameraView posed(engine::CameraPose{pose.position, pose.rotation, pose.fieldOfView}, 720, 1560);
    const float pulled = portrait.PixelsPerUnit(glm::vec3(0)), words = portrait.TextPixelsPerUnit(glm::vec3(0)),
                unpulled = posed.PixelsPerUnit(glm::vec3(0));
    EXPECT_GT(words, pulled);
    EXPECT_LT(words, unpulled);
    EXPECT_NEAR(words * words, pulled * unpulled, 1e-3f * unpulled * unpulled);
}

TEST(CameraView, APoseThatFramesNoWidthOrIsAlreadyFarEnoughIsNotMoved) {
    engine::CameraPose none = HoleCamera();
    none.frameWidth = 0.f;
    engine::CameraPose far = HoleCamera();
    far.frameWidth = 2.f;
    for (const auto& pose : {none, far}) EXPECT_EQ(CameraView::PullBack(pose, 9.f / 19.5f), 0.f);
}

}  // namespace
