/*
 * Paints a UI image as vector shapes on an ImGui draw list, with no texture of its own. One call
 * works out the shared opacity, centre, side and colours, then the sprite's shape picks the
 * branch. Coin, hand and star go to their own icon painters; the rest are drawn here, fill first
 * and outline over it.
 */
#include "render/ui/ImagePainter.h"

#include <algorithm>

#include <imgui.h>

#include "engine/ui/UiImage.h"
#include "render/ui/CoinIcon.h"
#include "render/ui/HandIcon.h"
#include "render/ui/StarIcon.h"
#include "render/ui/UiColour.h"

namespace render {

void ImagePainter::Draw(ImDrawList& list, const engine::UiImage& image, const engine::ScreenRect& rect, float alpha) {
    // An image without a sprite draws nothing.
    if (!image.sprite) return;
    const engine::Sprite& sprite = *image.sprite;
    const float opacity = alpha * image.alpha;
    const float side = std::min(rect.width, rect.height);
    const float half = side * 0.5f;
    const ImVec2 centre(rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f);
    const ImU32 fill = UiColour::Of(sprite.color, opacity);
    const ImU32 rim = UiColour::Of(sprite.color * 0.55f, opacity);
    // The rim is 8% of the side but at least one pixel, so a 10-pixel icon gets 1 rather than 0.8.
    const float rimWidth = std::max(1.f, side * 0.08f);
    switch (sprite.shape) {
        case engine::SpriteShape::Coin: CoinIcon::Draw(list, centre, side, opacity); break;
        case engine::SpriteShape::Hand: HandIcon::Draw(list, centre, side, sprite.color, opacity); break;
        case engine::SpriteShape::Star: StarIcon::Draw(list, centre, side, sprite.color, opacity); break;
        // A panel fills the whole rectangle instead of the centred square; the shorter side only
        // sets its rounding and shadow.
        case engine::SpriteShape::Panel: {
            const ImVec2 min(rect.x, rect.y), max(rect.x + rect.width, rect.y + rect.height);
            const float rounding = side * 0.1f, drop = side * 0.02f;
            // A soft drop shadow first, so that the card lifts off the scene.
            list.AddRectFilled(ImVec2(min.x + drop * 0.5f, min.y + drop), ImVec2(max.x + drop * 0.5f, max.y + drop),
                               UiColour::Of({0.02f, 0.03f, 0.1f}, opacity * 0.35f), rounding);
            list.AddRectFilled(min, max, fill, rounding);
            // The edge is lighter than the fill and capped at white: a channel of 0.5 becomes
            // 0.95, and 0.6 would be 1.11 but stays at 1.
            list.AddRect(min, max, UiColour::Of(glm::min(sprite.color * 1.6f + 0.15f, glm::vec3(1.f)), opacity), rounding, 0, drop * 0.5f);
            break;
        }
        case engine::SpriteShape::Circle:
            list.AddCircleFilled(centre, half, fill, 32);
            // The stroke is centred on its radius, so it is pulled in by half its width: for side
            // 100 the rim is 8 wide at radius 46, covering 42 to 50.
            list.AddCircle(centre, half - rimWidth * 0.5f, rim, 32, rimWidth);
            break;
        case engine::SpriteShape::Square: {
            const ImVec2 min(centre.x - half, centre.y - half), max(centre.x + half, centre.y + half);
            list.AddRectFilled(min, max, fill, side * 0.15f);
            list.AddRect(min, max, rim, side * 0.15f, 0, rimWidth);
            break;
        }
        case engine::SpriteShape::Diamond: {
            // Clockwise on screen from the top, the winding ImGui's anti-aliased fill expects.
            const ImVec2 points[] = {{centre.x, centre.y - half}, {centre.x + half, centre.y}, {centre.x, centre.y + half},
                                     {centre.x - half, centre.y}};
            list.AddConvexPolyFilled(points, 4, fill);
            list.AddPolyline(points, 4, rim, ImDrawFlags_Closed, rimWidth);
            break;
        }
    }
}

}  // namespace render
