#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RectLayout.h"

namespace engine {

/// The place of a UI element on screen. Its layout's fields are authored on the
/// component itself. An element is placed inside the nearest parent object that has
/// a UiRect, or inside the safe area when there is none.
class UiRect : public Component {
    HOLE_COMPONENT(UiRect)
public:
    RectLayout layout;

    /// The element's rectangle in screen pixels on a screen of `screenWidth` ×
    /// `screenHeight` with `safeArea` (see RectLayout::ScaleToScreen), through its parents.
    ScreenRect ScaleToScreen(float screenWidth, float screenHeight, const ScreenRect& safeArea) const;

    void Reflect(FieldVisitor& fields) override { layout.Reflect(fields); }
};

}  // namespace engine
