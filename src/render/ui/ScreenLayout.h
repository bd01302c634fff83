#pragma once

#include "engine/ui/RectLayout.h"

namespace engine {
class UiRect;
}

namespace render {

/// Screen pixels to keep clear at each edge of the window (a phone's notch, rounded corners).
struct SafeAreaInsets {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

/// How the UI model's portrait reference canvas (1080 × 1920) lands on a window.
///
/// The UI is scaled by engine::RectLayout::ScreenScale, the smaller of width / 1080 and
/// height / 1920: a landscape window is scaled by its height, so the level's full-screen
/// canvases become a centred portrait column with the scene visible on both sides, and a
/// portrait phone is scaled by its width. Top-level elements are anchored in the safe area
/// given by the insets; the scale never shrinks for a notch, it only moves elements. The
/// window gives no insets: scenes keep their panels clear of notches with a TavixSafeArea,
/// which stretches a panel over the engine screen's safe area. Positions are window pixels
/// from the top-left corner, y downwards.
///
/// A small landscape phone's height scales the column below what a finger hits and an eye
/// reads: buttons are drawn and pressed at least SmallestTouch pixels each way (grown about
/// their centre, where they are) and text at least SmallestText pixels tall. On a portrait
/// phone and a 1280 × 720 window the scale keeps every button and text above both.
class ScreenLayout {
public:
    /// The smallest side of a button and the smallest text height, in window pixels (CSS
    /// pixels in a page: a phone's guidelines for a finger and for legible text).
    static constexpr float SmallestTouch = 44.f;
    static constexpr float SmallestText = 12.f;

    /// The layout of a window of `width` × `height` pixels with `insets` kept clear.
    ScreenLayout(float width, float height, SafeAreaInsets insets = {});

    /// The part of a `width` × `height` window clear of `insets` (never negative in size).
    static engine::ScreenRect SafeArea(float width, float height, const SafeAreaInsets& insets);

    /// Width of the window in pixels.
    float Width() const { return width; }
    /// Height of the window in pixels.
    float Height() const { return height; }
    /// The part of the window clear of the insets.
    const engine::ScreenRect& SafeArea() const { return safeArea; }
    /// Window pixels per reference pixel.
    float Scale() const { return scale; }
    /// Window pixels of a length authored in reference pixels (sizes of text, margins).
    float Pixels(float referencePixels) const { return referencePixels * scale; }

    /// `rect` grown to at least SmallestTouch pixels each way about its `pivot` (0..1 of its
    /// size: the centre, or a corner that is to stay where it is).
    static engine::ScreenRect Touchable(const engine::ScreenRect& rect, glm::vec2 pivot = glm::vec2(0.5f));
    /// This layout with `newScale` window pixels per reference pixel (an overlay that fits
    /// itself to the window).
    ScreenLayout Scaled(float newScale) const;

    /// The rectangle of `rect` on this window, through its parents.
    engine::ScreenRect Place(const engine::UiRect& rect) const;
    /// The rectangle of `layout` as a top-level element of this window.
    engine::ScreenRect Place(const engine::RectLayout& layout) const;
    /// The rectangle of `layout` inside `parent` (window pixels).
    engine::ScreenRect Place(const engine::RectLayout& layout, const engine::ScreenRect& parent) const;

private:
    float width;
    float height;
    engine::ScreenRect safeArea;
    float scale;
};

}  // namespace render
