/*
 * Flattens the active UI objects of the loaded scenes into a list of window rectangles with
 * opacity and size, and finds the button under a point in that list. Collect empties the list and
 * starts Visit at the active roots; Visit hands zoom and opacity down by value, so siblings do not
 * affect one another. ButtonAt dereferences the stored objects, so they must still be alive when
 * it runs.
 */
#include "render/ui/UiSnapshot.h"

#include <algorithm>

#include "engine/effects/TweenAnimation.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiView.h"

namespace render {

namespace {
// Below this opacity an element is gone for the eye, so it takes no presses either.
constexpr float visibleAlpha = 0.05f;
}  // namespace

// Rises quickly, then levels off: progress 0.5 gives 1 - 0.5 * 0.5 = 0.75.
float UiSnapshot::ViewAlpha(float progress) {
    const float p = std::clamp(progress, 0.f, 1.f);
    return 1.f - (1.f - p) * (1.f - p);
}

float UiSnapshot::ViewScale(float progress) {
    // Ease-out-back: overshoots a little before settling, which reads as a friendly pop.
    constexpr float overshoot = 1.70158f;
    const float x = std::clamp(progress, 0.f, 1.f) - 1.f;
    // At progress 0, x is -1 and this is 1 - 2.70158 + 1.70158 = 0, so the view starts at 0.9 of
    // its size; at progress 1 it is 1.
    const float eased = 1.f + (overshoot + 1.f) * x * x * x + overshoot * x * x;
    return 0.9f + 0.1f * eased;
}

void UiSnapshot::Collect(engine::SceneManager& scenes, const ScreenLayout& layout) {
    elements.clear();
    for (int i = 0; i < scenes.SceneCount(); ++i)
        for (engine::SceneObject* root : scenes.GetSceneAt(i)->RootObjects())
            if (root->ActiveSelf() && !root->IsDestroyed()) Visit(*root, Zoom{}, 1.f, layout);
}

void UiSnapshot::Visit(engine::SceneObject& object, Zoom zoom, float alpha, const ScreenLayout& layout) {
    // A view without a UiRect still fades its children, but does not scale them.
    if (auto* view = object.GetComponent<engine::UiView>()) alpha *= ViewAlpha(view->Progress());
    if (auto* uiRect = object.GetComponent<engine::UiRect>()) {
        const engine::ScreenRect placed = layout.Place(*uiRect);
        const glm::vec2 centre{placed.x + placed.width / 2, placed.y + placed.height / 2};
        float factor = 1.f;
        glm::vec2 offset{0.f};
        if (auto* view = object.GetComponent<engine::UiView>()) factor *= ViewScale(view->Progress());
        if (auto* tween = object.GetComponent<engine::TweenAnimation>()) {
            factor *= tween->Scale().x;
            // Tween offsets are local units, which for UI are reference pixels.
            offset = glm::vec2(tween->Offset()) * layout.Scale();
        }
        // Own zoom about the centre, then the parents' zoom.
        const Zoom own{factor, (1.f - factor) * centre + offset};
        // The parents' zoom applied to the own one: f * (g * p + s) + t = (f * g) * p + (f * s +
        // t). The children inherit the result.
        zoom = Zoom{zoom.factor * own.factor, zoom.factor * own.shift + zoom.shift};
        const glm::vec2 topLeft = zoom.Apply({placed.x, placed.y});
        engine::ScreenRect rect{topLeft.x, topLeft.y, placed.width * zoom.factor, placed.height * zoom.factor};
        // Widened after the zoom is worked out, so the minimum touch size alters neither the
        // button's scale nor its children.
        if (object.GetComponent<engine::UiButton>()) rect = ScreenLayout::Touchable(rect);
        elements.push_back(UiElement{&object, rect, alpha, zoom.factor});
    }
    for (engine::SceneObject* child : object.Children())
        if (child->ActiveSelf() && !child->IsDestroyed()) Visit(*child, zoom, alpha, layout);
}

engine::UiButton* UiSnapshot::ButtonAt(glm::vec2 point) const {
    // Backwards, because what is drawn last lies on top.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        auto* button = it->object->GetComponent<engine::UiButton>();
        if (!button || it->alpha < visibleAlpha) continue;
        const auto& r = it->rect;
        if (point.x >= r.x && point.x < r.x + r.width && point.y >= r.y && point.y < r.y + r.height) return button;
    }
    return nullptr;
}

}  // namespace render
