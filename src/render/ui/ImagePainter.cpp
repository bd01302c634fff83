#include "render/ui/ImagePainter.h"

#include <algorithm>

#include <imgui.h>

#include "engine/ui/UiImage.h"
#include "render/ui/CoinIcon.h"
#include "render/ui/UiColour.h"

namespace render {

void ImagePainter::Draw(ImDrawList& list, const engine::UiImage& image, const engine::ScreenRect& rect, float alpha) {
    if (!image.sprite) return;
    const engine::Sprite& sprite = *image.sprite;
    const float opacity = alpha * image.alpha;
    const float side = std::min(rect.width, rect.height);
    const float half = side * 0.5f;
    const ImVec2 centre(rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f);
    const ImU32 fill = UiColour::Of(sprite.color, opacity);
    const ImU32 rim = UiColour::Of(sprite.color * 0.55f, opacity);
    const float rimWidth = std::max(1.f, side * 0.08f);
    switch (sprite.shape) {
        case engine::SpriteShape::Coin: CoinIcon::Draw(list, centre, side, opacity); break;
        case engine::SpriteShape::Circle:
            list.AddCircleFilled(centre, half, fill, 32);
            list.AddCircle(centre, half - rimWidth * 0.5f, rim, 32, rimWidth);
            break;
        case engine::SpriteShape::Square: {
            const ImVec2 min(centre.x - half, centre.y - half), max(centre.x + half, centre.y + half);
            list.AddRectFilled(min, max, fill, side * 0.15f);
            list.AddRect(min, max, rim, side * 0.15f, 0, rimWidth);
            break;
        }
        case engine::SpriteShape::Diamond: {
            const ImVec2 points[] = {{centre.x, centre.y - half}, {centre.x + half, centre.y}, {centre.x, centre.y + half},
                                     {centre.x - half, centre.y}};
            list.AddConvexPolyFilled(points, 4, fill);
            list.AddPolyline(points, 4, rim, ImDrawFlags_Closed, rimWidth);
            break;
        }
    }
}

}  // namespace render
