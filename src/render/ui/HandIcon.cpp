#include "render/ui/HandIcon.h"

#include <imgui.h>

#include "render/ui/UiColour.h"

namespace render {

void HandIcon::Draw(ImDrawList& list, const ImVec2& centre, float height, glm::vec3 color, float alpha) {
    const float u = height / 10.f;  // the hand is 10 units tall, the fingertip at -5
    const auto at = [&](float x, float y) { return ImVec2(centre.x + x * u, centre.y + y * u); };
    const ImU32 outline = UiColour::Of({0.1f, 0.12f, 0.25f}, alpha * 0.85f);
    const ImU32 fill = UiColour::Of(color, alpha);
    const ImU32 shade = UiColour::Of(color * 0.82f, alpha);
    const float edge = 0.45f * u;
    // Each part drawn twice: a dark one a little larger, then the skin over it.
    const auto part = [&](ImVec2 min, ImVec2 max, float rounding, ImU32 colour) {
        list.AddRectFilled(ImVec2(min.x - edge, min.y - edge), ImVec2(max.x + edge, max.y + edge), outline, rounding + edge);
        list.AddRectFilled(min, max, colour, rounding);
    };
    // The index finger stands at the left; the other three are folded over the palm as knuckles.
    part(at(-2.9f, -5.f), at(-1.1f, 0.5f), 0.9f * u, fill);                // index finger
    part(at(-1.1f, -1.4f), at(0.6f, 1.2f), 0.8f * u, shade);               // middle finger, folded
    part(at(0.6f, -1.f), at(2.1f, 1.4f), 0.7f * u, shade);                 // ring finger
    part(at(2.1f, -0.5f), at(3.3f, 1.6f), 0.6f * u, shade);                // little finger
    part(at(-3.3f, 0.f), at(3.3f, 4.6f), 1.6f * u, fill);                  // palm
    part(at(-4.2f, 0.9f), at(-1.4f, 3.1f), 1.f * u, shade);                // thumb, across the palm's side
    part(at(-2.7f, 4.2f), at(2.7f, 5.f), 0.3f * u, UiColour::Of({0.3f, 0.55f, 0.95f}, alpha));  // the cuff
}

}  // namespace render
