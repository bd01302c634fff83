/*
 * Keeps a corner button that one pointer at a time can hold. Rect is the single source of its
 * place, used for hit tests and drawing alike, so what is seen is what can be pressed. Handle
 * moves `holder` from empty to the pressing pointer and back, and Draw reads it to choose the
 * look.
 */
#include "render/ui/PauseButton.h"

#include <imgui.h>

#include "render/ui/ButtonPainter.h"
#include "render/ui/ScreenLayout.h"

namespace render {

namespace {

// The right and bottom edges are outside, so rectangles that touch never share a point.
bool Contains(const engine::ScreenRect& r, glm::vec2 p) { return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height; }

}  // namespace

PauseButton::PauseButton(Face face) : look(face) {
    layout.SetAnchor({0.f, 0.f});
    layout.pivot = {0.f, 0.f};
    // In reference pixels the pause face spans 36 to 176, so the tuning face at 200 leaves a gap
    // of 24.
    layout.offset = {face == Face::Pause ? 36.f : 200.f, 36.f};
    layout.size = {140.f, 140.f};
}

// Growing about the top-left pivot keeps that corner in place, and a small button gains size to
// the right and downwards.
engine::ScreenRect PauseButton::Rect(const ScreenLayout& screen) const { return ScreenLayout::Touchable(screen.Place(layout), layout.pivot); }

bool PauseButton::IsOver(glm::vec2 point, const ScreenLayout& screen) const { return Contains(Rect(screen), point); }

bool PauseButton::Handle(const PointerEvent& event, const ScreenLayout& screen, bool& tapped) {
    tapped = false;
    // Both source and id must match, since ids alone could coincide between sources.
    const bool mine = holder && holder->source == event.source && holder->id == event.id;
    if (event.kind == PointerEvent::Kind::Down) {
        // While one pointer holds the button, another's press is left to the caller even when it
        // lands here.
        if (holder || !IsOver(event.position, screen)) return false;
        holder = Holder{event.source, event.id};
        return true;
    }
    if (!mine) return false;
    if (event.kind == PointerEvent::Kind::Up) {
        holder.reset();
        // A release off the button still belongs to it and returns true, but `tapped` stays false.
        tapped = IsOver(event.position, screen);
    }
    return true;
}

void PauseButton::Draw(ImDrawList& list, const ScreenLayout& screen, glm::vec2 mouse) const {
    using State = ButtonPainter::State;
    const engine::ScreenRect rect = Rect(screen);
    // Holding wins over hovering, so the button looks pressed even after its pointer slides off.
    const State state = holder ? State::Pressed : IsOver(mouse, screen) ? State::Hovered : State::Normal;
    const ImU32 white = IM_COL32(255, 255, 255, 240);
    if (look == Face::Tuning) {
        ButtonPainter::Draw(list, rect, {0.55f, 0.55f, 0.60f}, state, 0.9f);
        // Three sliders on the face.
        const engine::ScreenRect inner = ButtonPainter::Face(rect, state);
        const float left = inner.x + inner.width * 0.25f, right = inner.x + inner.width * 0.75f, thick = inner.height * 0.05f;
        for (int i = 0; i < 3; ++i) {
            // The rows lie at 0.32, 0.50 and 0.68 of the face's height.
            const float y = inner.y + inner.height * (0.32f + 0.18f * i);
            const float knob = left + (right - left) * (i == 1 ? 0.7f : i == 0 ? 0.3f : 0.5f);
            list.AddLine(ImVec2(left, y), ImVec2(right, y), white, thick);
            list.AddCircleFilled(ImVec2(knob, y), thick * 2.2f, white);
        }
        return;
    }
    ButtonPainter::Draw(list, rect, {0.30f, 0.56f, 0.96f}, state, 0.9f);
    // Two white bars on the face.
    const engine::ScreenRect face = ButtonPainter::Face(rect, state);
    // On a face 100 wide the bars cover 30 to 44 and 56 to 70, even about the middle.
    const float barWidth = face.width * 0.14f, barHeight = face.height * 0.44f, gap = face.width * 0.12f;
    const float top = face.y + (face.height - barHeight) / 2, middle = face.x + face.width / 2;
    const float rounding = barWidth * 0.35f;
    list.AddRectFilled(ImVec2(middle - gap / 2 - barWidth, top), ImVec2(middle - gap / 2, top + barHeight), white, rounding);
    list.AddRectFilled(ImVec2(middle + gap / 2, top), ImVec2(middle + gap / 2 + barWidth, top + barHeight), white, rounding);
}

}  // namespace render
