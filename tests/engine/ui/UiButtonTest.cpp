#include <gtest/gtest.h>

#include "engine/ui/UiButton.h"
#include "support/WorldFixture.h"

namespace {

class UiButtonTest : public testing_support::WorldFixture {};

TEST_F(UiButtonTest, ClicksOnlyWhenInteractableAndActiveInTheHierarchyAndRefusesOnlyWhenNotInteractable) {
    struct Case {
        bool interactable, parentActive, destroyed, clicks, refuses;
    } cases[] = {
        {true, true, false, true, false},
        {false, true, false, false, true},
        {true, false, false, false, false},
        {false, false, false, false, false},
        {true, true, true, false, false},
        {false, true, true, false, false},
    };
    for (const auto& c : cases) {
        auto* parent = Make("menu");
        auto* object = Make("button");
        object->SetParent(parent);
        auto* button = object->AddComponent<engine::UiButton>();
        int clicks = 0, refusals = 0;
        button->OnClick().Subscribe([&](rx::Unit) { ++clicks; });
        button->OnRefused().Subscribe([&](rx::Unit) { ++refusals; });
        button->interactable = c.interactable;
        parent->SetActive(c.parentActive);
        if (c.destroyed) engine::SceneObject::Destroy(parent);

        EXPECT_EQ(button->Click(), c.clicks);
        EXPECT_EQ(clicks, c.clicks ? 1 : 0);
        EXPECT_EQ(refusals, c.refuses ? 1 : 0);
        engine::SceneObject::Destroy(parent);
        StepFrames(1);
    }
}

}  // namespace

namespace {

class UiButtonHearingTest : public testing_support::WorldFixture {};

// A click counts as clicked only when something hears it: a subscriber or an authored action.
TEST_F(UiButtonHearingTest, AClickThatNothingHearsIsNotReportedAsClicked) {
    auto* button = Make("button")->AddComponent<engine::UiButton>();
    EXPECT_FALSE(button->Click());
    auto subscription = button->OnClick().Subscribe([](rx::Unit) {});
    EXPECT_TRUE(button->Click());
    subscription.Dispose();
    EXPECT_FALSE(button->Click());
}

}  // namespace
