/*
 * Converts between the reference canvas and window pixels, fixing the safe area and scale once at
 * construction.
 */
#include "render/ui/ScreenLayout.h"

#include <algorithm>

#include "engine/ui/UiRect.h"

namespace render {

ScreenLayout::ScreenLayout(float width, float height, SafeAreaInsets insets)
    : width(width), height(height), safeArea(SafeArea(width, height, insets)),
      scale(engine::RectLayout::ScreenScale(width, height)) {}

// Negative insets count as none, and oversized ones leave an empty area: a left inset of 1200 in a
// width of 1000 gives left 1000, width 0.
engine::ScreenRect ScreenLayout::SafeArea(float width, float height, const SafeAreaInsets& insets) {
    const float left = std::clamp(insets.left, 0.f, width);
    const float top = std::clamp(insets.top, 0.f, height);
    return engine::ScreenRect{left, top, std::max(0.f, width - left - std::max(0.f, insets.right)),
                              std::max(0.f, height - top - std::max(0.f, insets.bottom))};
}

// A side of 28 grows by 16 to 44: pivot 0.5 moves the edge back by 8, pivot 0 leaves it in place.
engine::ScreenRect ScreenLayout::Touchable(const engine::ScreenRect& rect, glm::vec2 pivot) {
    const float width = std::max(rect.width, SmallestTouch), height = std::max(rect.height, SmallestTouch);
    return engine::ScreenRect{rect.x - (width - rect.width) * pivot.x, rect.y - (height - rect.height) * pivot.y, width, height};
}

// The new scale affects Scale, Pixels and placing inside a parent; the two top-level Place calls
// pass on only the window size and safe area.
ScreenLayout ScreenLayout::Scaled(float newScale) const {
    ScreenLayout scaled = *this;
    scaled.scale = newScale;
    return scaled;
}

engine::ScreenRect ScreenLayout::Place(const engine::UiRect& rect) const {
    return rect.ScaleToScreen(width, height, safeArea);
}

engine::ScreenRect ScreenLayout::Place(const engine::RectLayout& layout) const {
    return layout.ScaleToScreen(width, height, safeArea);
}

engine::ScreenRect ScreenLayout::Place(const engine::RectLayout& layout, const engine::ScreenRect& parent) const {
    return layout.Place(parent, scale);
}

}  // namespace render
