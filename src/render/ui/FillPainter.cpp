/*
 * Paints a progress image as a background track with the filled share over it. Draw combines the
 * two opacities, leaves early when nothing would show, and hands radial images to DrawRadial. For
 * the straight directions it insets the fill inside the track and moves one edge by the clamped
 * fill amount.
 */
#include "render/ui/FillPainter.h"

#include <algorithm>
#include <cmath>

#include <imgui.h>

#include "engine/ui/FillImage.h"
#include "render/ui/UiColour.h"

namespace render {

namespace {

void DrawRadial(ImDrawList& list, const engine::FillImage& fill, const engine::ScreenRect& rect, float alpha) {
    const ImVec2 centre(rect.x + rect.width / 2, rect.y + rect.height / 2);
    const float radius = std::min(rect.width, rect.height) / 2;
    list.AddCircleFilled(centre, radius, UiColour::Of(fill.backgroundColor, alpha), 48);
    const float amount = std::clamp(fill.fillAmount, 0.f, 1.f);
    // Clockwise from twelve o'clock, in convex slices of at most a quarter turn.
    constexpr float quarter = 0.25f;
    constexpr float pi = 3.14159265f;
    // Screen y points down, so -pi/2 is straight up and growing angles run clockwise.
    const float start = -pi / 2;
    // A pie of more than half a turn is not convex, which PathFillConvex requires. An amount of
    // 0.6 becomes the slices 0..0.25, 0.25..0.5 and 0.5..0.6; an amount of 0 draws none.
    for (float from = 0.f; from < amount; from += quarter) {
        const float to = std::min(amount, from + quarter);
        list.PathLineTo(centre);
        list.PathArcTo(centre, radius * 0.86f, start + from * 2 * pi, start + to * 2 * pi, 16);
        list.PathFillConvex(UiColour::Of(fill.fillColor, alpha));
    }
}

}  // namespace

void FillPainter::Draw(ImDrawList& list, const engine::FillImage& fill, const engine::ScreenRect& rect, float alpha) {
    alpha *= fill.alpha;
    if (alpha <= 0.f || rect.width <= 0.f || rect.height <= 0.f) return;
    if (fill.direction == engine::FillDirection::Radial) return DrawRadial(list, fill, rect, alpha);

    const float rounding = std::min(rect.width, rect.height) / 2;
    list.AddRectFilled(ImVec2(rect.x, rect.y), ImVec2(rect.x + rect.width, rect.y + rect.height), UiColour::Of(fill.backgroundColor, alpha),
                       rounding);
    const float amount = std::clamp(fill.fillAmount, 0.f, 1.f);
    if (amount <= 0.f) return;
    // The fill sits inside the track, which frames it.
    const float border = std::max(1.f, std::min(rect.width, rect.height) * 0.12f);
    ImVec2 min(rect.x + border, rect.y + border);
    ImVec2 max(rect.x + rect.width - border, rect.y + rect.height - border);
    // On a 200 × 20 track the border is 2.4, leaving 195.2 × 15.2 inside; half full gives a width
    // of 97.6.
    const float w = (max.x - min.x) * amount;
    const float h = (max.y - min.y) * amount;
    // Each case holds the edge where the fill begins and moves the opposite one. Radial has
    // already returned above.
    switch (fill.direction) {
        case engine::FillDirection::LeftToRight: max.x = min.x + w; break;
        case engine::FillDirection::RightToLeft: min.x = max.x - w; break;
        case engine::FillDirection::TopToBottom: max.y = min.y + h; break;
        case engine::FillDirection::BottomToTop: min.y = max.y - h; break;
        case engine::FillDirection::Radial: break;
    }
    // Taking the border off the radius keeps the inner corners concentric with the track's: 10 -
    // 2.4 = 7.6 in the same example.
    const float innerRounding = std::max(0.f, rounding - border);
    list.AddRectFilled(min, max, UiColour::Of(fill.fillColor, alpha), innerRounding);
    // The shine is measured on the filled part, so it grows along with it.
    const float shineHeight = (max.y - min.y) * 0.45f;
    list.AddRectFilled(ImVec2(min.x + border * 0.5f, min.y + border * 0.3f), ImVec2(max.x - border * 0.5f, min.y + shineHeight),
                       UiColour::Of(glm::vec3(1.f), alpha * 0.25f), innerRounding);
}

}  // namespace render
