/*
 * Resolves an element's pixel rectangle by recursing up the object tree to the topmost UiRect,
 * which is placed in the safe area.
 */
#include "engine/ui/UiRect.h"

#include "engine/scene/SceneObject.h"

namespace engine {

HOLE_REGISTER_COMPONENT(UiRect)

ScreenRect UiRect::ScaleToScreen(float screenWidth, float screenHeight, const ScreenRect& safeArea) const {
    // Parents without a UiRect are skipped; the first one found resolves its own ancestors.
    for (SceneObject* above = Object()->Parent(); above; above = above->Parent())
        if (auto* parentRect = above->GetComponent<UiRect>())
            return layout.Place(parentRect->ScaleToScreen(screenWidth, screenHeight, safeArea),
                                RectLayout::ScreenScale(screenWidth, screenHeight));
    return layout.ScaleToScreen(screenWidth, screenHeight, safeArea);
}

}  // namespace engine
