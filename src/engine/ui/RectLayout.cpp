/*
 * Turns anchors, pivot, offset and size into a pixel rectangle. Place does the arithmetic for any
 * parent; ScaleToScreen feeds it the safe area with the scale of the whole screen.
 */
#include "engine/ui/RectLayout.h"

#include <algorithm>

namespace engine {

float RectLayout::ScreenScale(float screenWidth, float screenHeight) {
    return std::min(screenWidth / ReferenceWidth, screenHeight / ReferenceHeight);
}

ScreenRect RectLayout::Place(const ScreenRect& parent, float scale) const {
    const glm::vec2 origin{parent.x, parent.y};
    const glm::vec2 parentSize{parent.width, parent.height};
    const glm::vec2 regionMin = origin + anchorMin * parentSize;
    const glm::vec2 region = (anchorMax - anchorMin) * parentSize;
    const glm::vec2 scaledSize = region + size * scale;
    // The pivot point of the element lands on the same point of the region, plus the offset.
    // Centred anchors and pivot in a 1080 wide parent, with size 100 and scale 1, give x = 540 -
    // 50 = 490.
    const glm::vec2 topLeft = regionMin + pivot * region + offset * scale - pivot * scaledSize;
    return ScreenRect{topLeft.x, topLeft.y, scaledSize.x, scaledSize.y};
}

ScreenRect RectLayout::ScaleToScreen(float screenWidth, float screenHeight, const ScreenRect& safeArea) const {
    return Place(safeArea, ScreenScale(screenWidth, screenHeight));
}

void RectLayout::Reflect(FieldVisitor& fields) {
    fields("anchorMinX", anchorMin.x)("anchorMinY", anchorMin.y)("anchorMaxX", anchorMax.x)("anchorMaxY", anchorMax.y);
    fields("pivotX", pivot.x)("pivotY", pivot.y);
    fields("offsetX", offset.x)("offsetY", offset.y)("width", size.x)("height", size.y);
}

}  // namespace engine
