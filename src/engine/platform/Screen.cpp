/*
 * Resizes the screen and resets the safe area to the full size, so a safe area for the new size
 * has to be set afterwards.
 */
#include "engine/platform/Screen.h"

namespace engine {

namespace {

bool IsPortrait(ScreenOrientation orientation) {
    return orientation == ScreenOrientation::Portrait || orientation == ScreenOrientation::PortraitUpsideDown;
}

}  // namespace

void Screen::SetSize(int newWidth, int newHeight) {
    if (newWidth == width && newHeight == height) return;
    width = newWidth;
    height = newHeight;
    safeArea = PixelRect{0, 0, static_cast<float>(width), static_cast<float>(height)};
    const bool portrait = height > width;
    // An upside-down or right-landscape hold survives a resize that keeps the shape.
    if (portrait != IsPortrait(orientation))
        orientation = portrait ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

}  // namespace engine
