#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/RectLayout.h"
#include "render/ui/ScreenLayout.h"

namespace engine {
class SceneManager;
class SceneObject;
class UiButton;
}  // namespace engine

namespace render {

/// One UI element as it is drawn in a frame.
struct UiElement {
    engine::SceneObject* object = nullptr;
    /// Window pixels, after the show animations of the views it is in and its tweens (a
    /// button's at least ScreenLayout::SmallestTouch each way).
    engine::ScreenRect rect;
    /// Opacity 0..1 from the views it is in.
    float alpha = 1.f;
    /// Size factor from those views and tweens; its text is drawn this much larger.
    float scale = 1.f;
};

/// The UI of the loaded scenes laid out for one frame: what the window draws, and what
/// a press is tested against. The object pointers are valid until the world steps again.
class UiSnapshot {
public:
    /// Lays out every active object with a UiRect in hierarchy order (scenes oldest
    /// first, roots in creation order, parents before their children). A UiView's
    /// Progress fades it and everything in it, and scales them slightly about its centre;
    /// a TweenAnimation scales its element and children about its centre and shifts them.
    void Collect(engine::SceneManager& scenes, const ScreenLayout& layout);
    /// Forgets the elements (after a step that was not followed by a Collect).
    void Clear() { elements.clear(); }

    /// The elements in drawing order.
    const std::vector<UiElement>& Elements() const { return elements; }
    /// The visible button drawn last whose rectangle holds `point` (a greyed one too: a
    /// press on it is still the button's, not the game's); null when none.
    engine::UiButton* ButtonAt(glm::vec2 point) const;

    /// Opacity of a view at show progress 0..1.
    static float ViewAlpha(float progress);
    /// Size factor of a view at show progress 0..1: a small pop that settles at 1.
    static float ViewScale(float progress);

private:
    /// p ↦ factor·p + shift, the accumulated zoom of the views and tweens above an element.
    struct Zoom {
        float factor = 1.f;
        glm::vec2 shift{0.f};
        glm::vec2 Apply(glm::vec2 p) const { return factor * p + shift; }
    };
    void Visit(engine::SceneObject& object, Zoom zoom, float alpha, const ScreenLayout& layout);

    std::vector<UiElement> elements;
};

}  // namespace render
