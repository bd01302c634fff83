#include "render/ui/StarIcon.h"

#include <cmath>

#include <imgui.h>

#include "render/ui/UiColour.h"

namespace render {

namespace {

// The ten corners of a star of outer radius `outer` (point up), inner corners at 0.45 of it.
void Corners(const ImVec2& centre, float outer, ImVec2 (&corners)[10]) {
    for (int i = 0; i < 10; ++i) {
        const float radius = i % 2 == 0 ? outer : outer * 0.45f;
        const float angle = -1.5707963f + 0.6283185f * static_cast<float>(i);
        corners[i] = ImVec2(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle));
    }
}

// A star is not convex: it is filled as a fan of triangles from its centre.
void Fill(ImDrawList& list, const ImVec2& centre, const ImVec2 (&corners)[10], ImU32 colour) {
    for (int i = 0; i < 10; ++i) list.AddTriangleFilled(centre, corners[i], corners[(i + 1) % 10], colour);
}

}  // namespace

void StarIcon::Draw(ImDrawList& list, const ImVec2& centre, float side, glm::vec3 color, float alpha) {
    const float outer = side * 0.5f;
    // Centred on its own area, not on its points' box: the star sits a little low in its square.
    const ImVec2 middle(centre.x, centre.y + outer * 0.08f);
    ImVec2 rim[10], face[10], shine[10];
    Corners(middle, outer, rim);
    Corners(middle, outer * 0.84f, face);
    const ImVec2 high(middle.x, middle.y - outer * 0.06f);
    Corners(high, outer * 0.5f, shine);
    Fill(list, middle, rim, UiColour::Of(color * 0.55f, alpha));
    Fill(list, middle, face, UiColour::Of(color, alpha));
    Fill(list, high, shine, UiColour::Of(glm::min(color * 1.25f + 0.08f, glm::vec3(1.f)), alpha * 0.6f));
}

}  // namespace render
