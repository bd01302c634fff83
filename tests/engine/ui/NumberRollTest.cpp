/*
 * Tests a number label that rolls to a new value over several frames. The label's text changes at
 * once and stays exact, while the roll works out separately what to display; text that does not
 * parse as a whole number is shown unchanged.
 */
#include <gtest/gtest.h>

#include "engine/ui/NumberRoll.h"
#include "engine/ui/TextLabel.h"
#include "support/WorldFixture.h"

namespace {

using engine::NumberRoll;

constexpr float dt = 0.1f;

TEST(NumberRollParseTest, OnlyWholeNumbersRoll) {
    struct Case {
        const char* text;
        std::optional<long long> value;
    };
    // The last text has twenty digits, too many for long long, and is refused rather than cut
    // short.
    for (const Case c : {Case{"0", 0}, Case{"120", 120}, Case{"-7", -7}, Case{"", std::nullopt}, Case{"-", std::nullopt},
                         Case{"12.5", std::nullopt}, Case{"<sprite=0>3", std::nullopt}, Case{"1 000", std::nullopt},
                         Case{"99999999999999999999", std::nullopt}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NumberRoll::ParseWhole(c.text), c.value);
    }
}

class NumberRollTest : public testing_support::WorldFixture {
protected:
    NumberRollTest() {
        auto* object = Make("Money");
        label = object->AddComponent<engine::TextLabel>();
        label->text = "10";
        roll = object->AddComponent<NumberRoll>();
        roll->seconds = 0.4f;
        roll->riseDelay = 0.2f;
        // One frame lets the roll take "10" as its first number, so the later change has a value
        // to start from.
        StepFrames(1, dt);
    }
    engine::TextLabel* label = nullptr;
    NumberRoll* roll = nullptr;
};

TEST_F(NumberRollTest, ARiseWaitsThenCountsUpAndAFallCountsDownAtOnceWhileTheTextStaysExact) {
    EXPECT_EQ(roll->DisplayText(), "10") << "the first number is shown as it is";
    label->text = "50";
    std::vector<std::string> shown;
    for (int i = 0; i < 7; ++i) {
        StepFrames(1, dt);
        shown.push_back(roll->DisplayText());
    }
    EXPECT_EQ(label->text, "50");
    // Two frames of 0.1 s pass in the 0.2 s delay, then four cover the 0.4 s roll. The steps
    // shrink towards the end: 28 fits 7/16 of the way after a quarter of the time, 10 + 40 *
    // 0.4375 = 27.5, rounded.
    EXPECT_EQ(shown, (std::vector<std::string>{"10", "10", "28", "40", "48", "50", "50"}));
    label->text = "30";
    StepFrames(1, dt);
    EXPECT_EQ(roll->DisplayText(), "41") << "a fall does not wait";
    StepFrames(4, dt);
    EXPECT_EQ(roll->DisplayText(), "30");
    label->text = "PAUSED";
    StepFrames(1, dt);
    EXPECT_EQ(roll->DisplayText(), "PAUSED") << "a text that is no number shows as it is";
}

}  // namespace
