/*
 * Paints a laid-out snapshot in its own order, so later elements cover earlier ones. What an
 * element shows depends on the components its object carries, and one object may have several:
 * fill, image, button and text are painted in that order, which keeps the text on top. Positions,
 * fades and zooms come ready from the snapshot; the layout is needed only to size label text.
 */
#include "render/ui/UiRenderer.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/FillImage.h"
#include "engine/ui/NumberRoll.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiButton.h"
#include "render/ui/ButtonPainter.h"
#include "render/ui/FillPainter.h"
#include "render/ui/ImagePainter.h"
#include "render/ui/ScreenLayout.h"
#include "render/ui/TextPainter.h"
#include "render/ui/UiSnapshot.h"

namespace render {

namespace {
// A button's own label, when no TextLabel says otherwise, fills this much of its face's height.
constexpr float buttonLabelShare = 0.46f;

// A rolling number shows where its roll is; any other label its text.
std::string TextOf(const engine::SceneObject& object, const engine::TextLabel& label) {
    if (const auto* roll = object.GetComponent<engine::NumberRoll>()) return roll->DisplayText();
    return label.text;
}
}  // namespace

void UiRenderer::Draw(ImDrawList& list, const UiSnapshot& ui, const ScreenLayout& layout, const engine::UiButton* hovered,
                      const engine::UiButton* pressed) const {
    for (const UiElement& element : ui.Elements()) {
        const engine::SceneObject& object = *element.object;
        // The text goes in the element's rectangle unless a button replaces it with its face,
        // which depends on the state, so the label follows the face.
        engine::ScreenRect textBox = element.rect;
        if (const auto* fill = object.GetComponent<engine::FillImage>()) FillPainter::Draw(list, *fill, element.rect, element.alpha);
        if (const auto* image = object.GetComponent<engine::UiImage>()) ImagePainter::Draw(list, *image, element.rect, element.alpha);
        const auto* label = object.GetComponent<engine::TextLabel>();
        if (const auto* button = object.GetComponent<engine::UiButton>()) {
            using State = ButtonPainter::State;
            // Disabled is tested first, so a button that can't be used shows neither hover nor
            // press.
            const State state = !button->interactable ? State::Disabled
                                : button == pressed   ? State::Pressed
                                : button == hovered   ? State::Hovered
                                                      : State::Normal;
            ButtonPainter::Draw(list, element.rect, ButtonPainter::FaceFor(element.rect), state, element.alpha);
            textBox = ButtonPainter::Face(element.rect, state);
            // A TextLabel component silences the button's own label even when its text is empty.
            // The size here needs no element scale, because the face was made from a rectangle
            // already zoomed.
            if (!label && !button->label.empty())
                text.Draw(list, button->label, textBox, TextStyle{textBox.height * buttonLabelShare, glm::vec3(1.f), element.alpha});
        }
        // The font size is in reference pixels: 48 at a layout scale of 0.5 and an element scale
        // of 0.9 comes to 21.6 window pixels.
        if (label)
            text.Draw(list, TextOf(object, *label), textBox,
                      TextStyle{layout.Pixels(label->fontSize) * element.scale, label->color, label->alpha * element.alpha, label->alignment});
    }
}

}  // namespace render
