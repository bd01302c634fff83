/*
 * Paints a button as stacked rounded rectangles, back to front: shadow, dark body, face, shine and
 * outline. Face is the one place that works out where the face sits, and Draw uses it too, so text
 * placed with it follows the painted face as it sinks. Sizes scale with the button, and nothing is
 * kept between calls.
 */
#include "render/ui/ButtonPainter.h"

#include <algorithm>

#include <imgui.h>

#include "render/ui/UiColour.h"

namespace render {

namespace {

// The lip under the face, as a share of the button's height.
constexpr float lipShare = 0.09f;

float Rounding(const engine::ScreenRect& rect) { return std::min(rect.width, rect.height) * 0.3f; }

}  // namespace

glm::vec3 ButtonPainter::FaceFor(const engine::ScreenRect& rect) {
    // The comparison is strict on the aspect ratio: 200 × 100 comes out green, 150 × 100 blue.
    const bool wide = rect.width > rect.height * 1.6f;
    return wide ? glm::vec3(0.33f, 0.80f, 0.36f) : glm::vec3(0.30f, 0.56f, 0.96f);
}

engine::ScreenRect ButtonPainter::Face(const engine::ScreenRect& rect, State state) {
    const float lip = rect.height * lipShare;
    // At a height of 100 the lip is 9, so a pressed face moves down 6.75 and leaves 2.25 of lip
    // showing below it.
    const float sink = state == State::Pressed ? lip * 0.75f : 0.f;
    return engine::ScreenRect{rect.x, rect.y + sink, rect.width, rect.height - lip};
}

void ButtonPainter::Draw(ImDrawList& list, const engine::ScreenRect& rect, glm::vec3 face, State state, float alpha) {
    if (alpha <= 0.f || rect.width <= 0.f || rect.height <= 0.f) return;
    // Replacing the caller's colour here, before it is used, turns the lip and the outline grey as
    // well, since both are derived from it.
    if (state == State::Disabled) face = glm::vec3(0.66f, 0.68f, 0.72f);
    if (state == State::Hovered) face = face * 1.08f + 0.03f;
    const float rounding = Rounding(rect);
    const float lip = rect.height * lipShare;
    const ImVec2 min(rect.x, rect.y);
    const ImVec2 max(rect.x + rect.width, rect.y + rect.height);
    // A soft shadow on whatever lies under the button.
    list.AddRectFilled(ImVec2(min.x + lip * 0.3f, min.y + lip * 1.4f), ImVec2(max.x + lip * 0.3f, max.y + lip * 1.4f),
                       UiColour::Of({0.05f, 0.08f, 0.2f}, alpha * 0.22f), rounding);
    // The body fills the whole rectangle; what the face leaves uncovered is seen as the lip.
    list.AddRectFilled(min, max, UiColour::Of(face * 0.62f, alpha), rounding);
    const engine::ScreenRect top = Face(rect, state);
    const ImVec2 faceMin(top.x, top.y);
    const ImVec2 faceMax(top.x + top.width, top.y + top.height);
    list.AddRectFilled(faceMin, faceMax, UiColour::Of(face, alpha), rounding);
    // The shine over the upper part of the face.
    const float inset = std::min(top.width, top.height) * 0.08f;
    list.AddRectFilled(ImVec2(faceMin.x + inset, faceMin.y + inset * 0.6f), ImVec2(faceMax.x - inset, faceMin.y + top.height * 0.46f),
                       UiColour::Of(glm::vec3(1.f), alpha * 0.2f), rounding * 0.7f);
    list.AddRect(faceMin, faceMax, UiColour::Of(face * 1.15f + 0.08f, alpha * 0.5f), rounding, 0, std::max(1.f, rect.height * 0.02f));
}

}  // namespace render
