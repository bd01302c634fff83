/*
 * Builds a UI object from JSON and checks that authored values reach its components. The text is
 * read into a template, the template is instantiated, and the components are then looked up on the
 * new object by type.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonFieldReader.h"
#include "engine/assets/Template.h"
#include "engine/ui/FillImage.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiView.h"
#include "support/WorldFixture.h"

namespace {

class UiAuthoringTest : public testing_support::WorldFixture {};

TEST_F(UiAuthoringTest, ComponentsAreAuthoredByFieldName) {
    engine::Template panel;
    // Vector fields are authored as separate numbers, such as anchorMinX and anchorMinY, and are
    // read back as one vec2, whereas the colour is one array of three with alpha beside it.
    panel.ReadJson(nlohmann::json::parse(R"({
        "type": "Template",
        "object": {
            "name": "panel",
            "components": [
                { "type": "UiRect", "anchorMinX": 0, "anchorMinY": 1, "anchorMaxX": 0.5, "anchorMaxY": 1, "pivotX": 0, "pivotY": 1,
                  "offsetX": 10, "offsetY": -20, "width": 300, "height": 120 },
                { "type": "UiView", "showDuration": 0.2, "hideDuration": 0.4, "autoHideAfter": 2, "startVisible": false },
                { "type": "UiButton", "interactable": false, "label": "Play" },
                { "type": "TextLabel", "text": "+5 <sprite=0>", "fontSize": 64, "color": [1, 0.5, 0],
                  "alpha": 0.5, "alignment": "right" },
                { "type": "FillImage", "fillAmount": 0.25, "direction": "radial" }
            ]
        }
    })"),
                   engine::FieldContext{"panel.json", nullptr, nullptr});
    engine::SceneObject* object = panel.Instantiate();

    // Numbers such as 0.5, -20 and 120 have exact float values, so plain equality is enough here.
    const auto& layout = object->GetComponent<engine::UiRect>()->layout;
    EXPECT_EQ(layout.anchorMin, glm::vec2(0, 1));
    EXPECT_EQ(layout.anchorMax, glm::vec2(0.5f, 1));
    EXPECT_EQ(layout.pivot, glm::vec2(0, 1));
    EXPECT_EQ(layout.offset, glm::vec2(10, -20));
    EXPECT_EQ(layout.size, glm::vec2(300, 120));
    auto* view = object->GetComponent<engine::UiView>();
    EXPECT_EQ(view->autoHideAfter, 2.f);
    // No frame has been stepped, so the hidden start must already hold when Instantiate returns.
    EXPECT_FALSE(view->IsVisible()) << "a view authored hidden starts hidden";
    EXPECT_EQ(object->GetComponent<engine::UiButton>()->label, "Play");
    auto* text = object->GetComponent<engine::TextLabel>();
    // Enum values are authored as lower-case words: "right" becomes Right, and "radial" becomes
    // Radial.
    EXPECT_EQ(text->alignment, engine::TextAlignment::Right);
    EXPECT_EQ(text->color, glm::vec3(1, 0.5f, 0));
    EXPECT_EQ(object->GetComponent<engine::FillImage>()->direction, engine::FillDirection::Radial);
}

}  // namespace
