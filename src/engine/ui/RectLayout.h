#pragma once

#include <glm/glm.hpp>

#include "engine/core/Reflect.h"

namespace engine {

/// A rectangle in screen pixels: its top-left corner and its size. Screen pixels run
/// from the top-left corner of the window, y downwards.
struct ScreenRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

/// Where a UI element sits, authored in reference pixels on a portrait canvas of
/// ReferenceWidth × ReferenceHeight, y downwards like the screen. The element hangs
/// from the region between `anchorMin` and `anchorMax`, fractions of its parent's
/// rectangle (0..1 across, 0..1 down; 0,0 is the top-left corner). With both anchors at
/// one point the element is `size` reference pixels big and its `pivot` (0..1 of its own
/// size) sits `offset` reference pixels away from that point. With anchors apart the
/// element stretches with its parent: its size is the anchored region plus `size`, and
/// `offset` moves it from the point of the region that matches its pivot, so anchors
/// apart with a zero size and offset cover the region exactly.
/// Authored as anchorMinX/anchorMinY, anchorMaxX/anchorMaxY, pivotX/pivotY,
/// offsetX/offsetY, width/height.
class RectLayout : public Reflectable {
public:
    static constexpr float ReferenceWidth = 1080.f;
    static constexpr float ReferenceHeight = 1920.f;

    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 offset{0.f};
    glm::vec2 size{100.f};

    /// Screen pixels per reference pixel on a screen of `screenWidth` × `screenHeight`
    /// pixels: the smaller of the width and height ratios, so the whole reference canvas
    /// fits on any screen and elements keep their proportions.
    static float ScreenScale(float screenWidth, float screenHeight);

    /// This element inside `parent` (screen pixels), its reference pixels multiplied by `scale`.
    ScreenRect Place(const ScreenRect& parent, float scale) const;

    /// This element as a top-level one: anchored in `safeArea` (the screen pixels clear
    /// of notches and rounded corners; the whole screen when there are none) and scaled
    /// by ScreenScale of the whole screen, so a notch moves elements but never shrinks them.
    ScreenRect ScaleToScreen(float screenWidth, float screenHeight, const ScreenRect& safeArea) const;

    /// Anchors both corners at one point of the parent.
    void SetAnchor(glm::vec2 point) { anchorMin = anchorMax = point; }

    void Reflect(FieldVisitor& fields) override;
};

}  // namespace engine
