#pragma once

struct ImDrawList;

namespace engine {
class UiButton;
}

namespace render {

class ScreenLayout;
class TextPainter;
class UiSnapshot;

/// Draws the engine's UI model as laid out in a UiSnapshot, element after element: fill
/// images, buttons (with their label when the object has no text of its own) and labels.
class UiRenderer {
public:
    /// Writes its labels with `text`.
    explicit UiRenderer(const TextPainter& text) : text(text) {}

    /// Draws `ui`; `hovered` is drawn lit and `pressed` pushed down (either may be null).
    void Draw(ImDrawList& list, const UiSnapshot& ui, const ScreenLayout& layout, const engine::UiButton* hovered,
              const engine::UiButton* pressed) const;

private:
    const TextPainter& text;
};

}  // namespace render
