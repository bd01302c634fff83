/*
 * Draws a coin from layers painted back to front, each sized as a share of the radius so that the
 * look holds at any diameter.
 */
#include "render/ui/CoinIcon.h"

#include <imgui.h>

namespace render {

void CoinIcon::Draw(ImDrawList& list, const ImVec2& centre, float diameter, float alpha) {
    // The alpha product is cast and packed without clamping, so `alpha` has to stay within 0..1.
    auto colour = [alpha](int r, int g, int b, float a = 1.f) { return IM_COL32(r, g, b, static_cast<int>(255 * a * alpha)); };
    const float r = diameter * 0.5f;
    const int segments = 28;
    list.AddCircleFilled(ImVec2(centre.x, centre.y + r * 0.12f), r, colour(150, 90, 10), segments);  // the coin's edge below
    list.AddCircleFilled(centre, r, colour(255, 196, 40), segments);
    list.AddCircleFilled(centre, r * 0.74f, colour(255, 222, 90), segments);
    // The stroke is centred on the inner disc's edge and hides the step between the two golds.
    list.AddCircle(centre, r * 0.74f, colour(214, 140, 20), segments, r * 0.1f);
    // A stamped bar in the middle and a shine at the top left.
    list.AddRectFilled(ImVec2(centre.x - r * 0.12f, centre.y - r * 0.4f), ImVec2(centre.x + r * 0.12f, centre.y + r * 0.4f),
                       colour(222, 150, 25), r * 0.1f);
    list.AddCircleFilled(ImVec2(centre.x - r * 0.4f, centre.y - r * 0.42f), r * 0.16f, colour(255, 255, 235, 0.85f), 12);
}

}  // namespace render
