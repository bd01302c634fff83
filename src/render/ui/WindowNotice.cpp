/*
 * Keeps one short message and its age, and draws it on a rounded dark plate near the bottom of the
 * safe area. An empty word is the state "nothing showing", which Advance returns to once the time
 * is up.
 */
#include "render/ui/WindowNotice.h"

#include <algorithm>

#include <imgui.h>

#include "render/ui/ScreenLayout.h"
#include "render/ui/TextPainter.h"

namespace render {

void WindowNotice::Show(std::string shown) {
    word = std::move(shown);
    age = 0.f;
}

void WindowNotice::Advance(float dt) {
    if (word.empty()) return;
    age += dt;
    if (age >= ShowSeconds) word.clear();
}

float WindowNotice::Opacity() const {
    if (word.empty()) return 0.f;
    // Above 1 until the fade begins, hence the clamp: at age 1.4 it is (1.6 - 1.4) / 0.4 = 0.5.
    return std::clamp((ShowSeconds - age) / FadeSeconds, 0.f, 1.f);
}

void WindowNotice::Draw(ImDrawList& list, const ScreenLayout& layout, const TextPainter& text) const {
    if (word.empty()) return;
    const float alpha = Opacity();
    const float pixels = layout.Pixels(54);
    const ImVec2 size = text.Measure(word, pixels);
    const engine::ScreenRect& safe = layout.SafeArea();
    const ImVec2 centre(safe.x + safe.width / 2, safe.y + safe.height * 0.9f);
    const ImVec2 pad(layout.Pixels(40), layout.Pixels(22));
    // The plate grows with the measured word, and its opacity follows the fade, from 190 of 255
    // downwards.
    list.AddRectFilled(ImVec2(centre.x - size.x / 2 - pad.x, centre.y - size.y / 2 - pad.y),
                       ImVec2(centre.x + size.x / 2 + pad.x, centre.y + size.y / 2 + pad.y),
                       IM_COL32(12, 18, 45, static_cast<int>(190 * alpha)), size.y);
    text.DrawAt(list, word, centre, TextStyle{pixels, glm::vec3(1.f), alpha});
}

}  // namespace render
