/*
 * Checks the index sequences of the circular, clamped and random providers, mostly with small
 * ranges that show whether a bound is included.
 */
#include <gtest/gtest.h>

#include "framework/IndexProvider.h"

namespace {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

// Reads before it moves, so the first entry is the starting index and the result of the last move
// is not seen.
std::vector<int> Sequence(IndexProvider& provider, int count) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(provider.Current());
        provider.MoveNext();
    }
    return values;
}

TEST(IndexProvider, Sequences) {
    // The circular upper bound is exclusive: (1, 4) gives 1, 2, 3 and wraps. The empty range (1,
    // 1) stays at 1. The clamped bound is inclusive: (1, 3) reaches 3 and stays there.
    CircularIndexProvider oneToThree(1, 4), single(1, 2), degenerate(1, 1);
    ClampedIndexProvider clamped(1, 3);
    EXPECT_EQ(Sequence(oneToThree, 5), (std::vector<int>{1, 2, 3, 1, 2}));
    EXPECT_EQ(Sequence(single, 3), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(Sequence(degenerate, 3), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(Sequence(clamped, 5), (std::vector<int>{1, 2, 3, 3, 3}));
}

TEST(IndexProvider, CircularStartChecksItsRange) {
    // A start equal to the upper bound passes the check, and the next index is 1, as it would be
    // from 0.
    EXPECT_EQ(CircularIndexProvider(0, 3, 3).Next(), 1);
    try {
        CircularIndexProvider(1, 4, 0);
        FAIL() << "expected a failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Invalid next value. Must be between min and max");
    }
}

TEST(IndexProvider, RandomDrawsWithinItsRangeAndStartsAtZero) {
    // The larger bound comes first here, yet draws have to lie from 1 to 4. Current is 0, outside
    // that range, until the first draw.
    RandomIndexProvider random(5, 1);
    EXPECT_EQ(random.Current(), 0);
    for (int i = 0; i < 200; ++i) {
        const int next = random.Next();
        EXPECT_GE(next, 1);
        EXPECT_LT(next, 5);
    }
}

}  // namespace
