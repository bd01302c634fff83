#pragma once

#include <string>

#include <glm/glm.hpp>
#include <imgui.h>

#include "engine/ui/RectLayout.h"
#include "engine/ui/TextLabel.h"

namespace render {

class ImGuiLayer;

/// How a piece of text is drawn.
struct TextStyle {
    /// Glyph height in window pixels.
    float pixels = 24.f;
    glm::vec3 color{1.f};
    float alpha = 1.f;
    engine::TextAlignment alignment = engine::TextAlignment::Center;
};

/// Draws the game's texts: one line, "<sprite=0>" as a coin in the flow of the text, with
/// a soft outline and drop shadow so that it stays legible over the bright scene.
class TextPainter {
public:
    /// Draws with the fonts of `fonts`.
    explicit TextPainter(const ImGuiLayer& fonts) : fonts(fonts) {}

    /// Width and height in pixels of `text`, icons included, `pixels` tall.
    ImVec2 Measure(const std::string& text, float pixels) const;
    /// Draws `text` in `box`: placed across as the style's alignment says, centred up and
    /// down, and shrunk when it would not fit the box's width (never below
    /// ScreenLayout::SmallestText pixels, the least any text is drawn at).
    void Draw(ImDrawList& list, const std::string& text, const engine::ScreenRect& box, const TextStyle& style) const;
    /// Draws `text` centred on `centre`.
    void DrawAt(ImDrawList& list, const std::string& text, ImVec2 centre, const TextStyle& style) const;
    /// The height in pixels of the smallest visible text drawn since the last call (0 when
    /// none was), for the page's check of legible sizes.
    float TakeSmallestDrawn() const;

private:
    /// Draws `text` with its top-left corner at `topLeft`.
    void DrawLine(ImDrawList& list, const std::string& text, ImVec2 topLeft, const TextStyle& style) const;

    const ImGuiLayer& fonts;
    mutable float smallestDrawn = 0.f;
};

}  // namespace render
