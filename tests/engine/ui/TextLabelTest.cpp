/*
 * Cuts a label's text into runs, where an icon run has its number and no text and a text run
 * carries -1.
 */
#include <gtest/gtest.h>

#include "engine/ui/TextLabel.h"

namespace {

using engine::TextLabel;
using engine::TextRun;
using Runs = std::vector<TextRun>;

TEST(TextLabel, SplitRunsCutsInlineIconsOutOfTheText) {
    // A tag counts only with digits and a closing bracket; anything else stays in the text run
    // around it.
    struct Case {
        const char* text;
        Runs runs;
    } cases[] = {
        {"", {}},
        {"Level 3", {{"Level 3", -1}}},
        {"<sprite=0>", {{"", 0}}},
        {"+25 <sprite=0>", {{"+25 ", -1}, {"", 0}}},
        {"<sprite=0>100<sprite=12>!", {{"", 0}, {"100", -1}, {"", 12}, {"!", -1}}},
        {"<sprite=> <sprite=x> <sprite=-1> <sprite=2", {{"<sprite=> <sprite=x> <sprite=-1> <sprite=2", -1}}},
        {"a <sprite=1 <sprite=1>", {{"a <sprite=1 ", -1}, {"", 1}}},
    };
    for (const auto& c : cases) EXPECT_EQ(TextLabel::SplitRuns(c.text), c.runs) << c.text;
}

}  // namespace
