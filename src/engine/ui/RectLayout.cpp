#include "engine/ui/RectLayout.h"

#include <algorithm>

namespace engine {

float RectLayout::ScreenScale(float screenWidth, float screenHeight) {
    return std::min(screenWidth / ReferenceWidth, screenHeight / ReferenceHeight);
}

ScreenRect RectLayout::Place(const ScreenRect& parent, float scale) const {
    const glm::vec2 anchorPoint{parent.x + anchor.x * parent.width, parent.y + anchor.y * parent.height};
    const glm::vec2 scaledSize = size * scale;
    const glm::vec2 topLeft = anchorPoint + offset * scale - pivot * scaledSize;
    return ScreenRect{topLeft.x, topLeft.y, scaledSize.x, scaledSize.y};
}

ScreenRect RectLayout::ScaleToScreen(float screenWidth, float screenHeight, const ScreenRect& safeArea) const {
    return Place(safeArea, ScreenScale(screenWidth, screenHeight));
}

void RectLayout::Reflect(FieldVisitor& fields) {
    fields("anchorX", anchor.x)("anchorY", anchor.y)("pivotX", pivot.x)("pivotY", pivot.y);
    fields("offsetX", offset.x)("offsetY", offset.y)("width", size.x)("height", size.y);
}

}  // namespace engine
