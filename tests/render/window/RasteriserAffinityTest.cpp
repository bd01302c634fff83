/*
 * Gives Plan made-up lists of threads and processors and checks which thread it would hold to
 * which processor, without touching real threads. Workers are recognised by the name "llvmpipe-"
 * and a number, and are dealt out over the processors in turn. PlanOf reduces the pins to pairs so
 * that whole plans can be compared.
 */
#include "render/window/RasteriserAffinity.h"

#include <gtest/gtest.h>

#include <string>

namespace render {
namespace {

using Pins = std::vector<std::pair<int, int>>;  // thread, processor

Pins PlanOf(const std::vector<RasteriserAffinity::Thread>& threads, const std::vector<int>& processors) {
    Pins pins;
    for (const auto& pin : RasteriserAffinity::Plan(threads, processors)) pins.emplace_back(pin.thread, pin.processor);
    return pins;
}

TEST(RasteriserAffinityTest, HoldsEachWorkerToAProcessorOnlyWhenTheyHaveNoneToSpare) {
    // The two workers are listed out of order on purpose of the check: 11 must come before 12.
    // Names with no number after the dash do not count as workers.
    const std::vector<RasteriserAffinity::Thread> threads = {
        {10, "hole"}, {12, "llvmpipe-1"}, {11, "llvmpipe-0"}, {13, "SDLHotplugALSA"}, {14, "llvmpipe-x"}, {15, "llvmpipe-"}};
    struct Case {
        std::vector<int> processors;
        Pins expected;
    };
    const Case cases[] = {
        {{0, 1}, {{11, 0}, {12, 1}}},     // as many as the workers: one each, in the workers' order
        {{4, 7}, {{11, 4}, {12, 7}}},     // the processors the process may use, not the first ones
        {{3}, {{11, 3}, {12, 3}}},        // fewer: round the list
        {{0, 1, 2}, {}},                  // one to spare: the kernel places them well
        {{}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(PlanOf(threads, c.processors), c.expected) << c.processors.size() << " processors";
}

TEST(RasteriserAffinityTest, LeavesManyWorkersToTheKernel) {
    std::vector<RasteriserAffinity::Thread> threads;
    std::vector<int> processors;
    // One more worker and processor than the limit gives no pins, although the counts are equal
    // and would otherwise be paired.
    for (int i = 0; i < static_cast<int>(RasteriserAffinity::MostProcessors) + 1; ++i) {
        threads.push_back({100 + i, "llvmpipe-" + std::to_string(i)});
        processors.push_back(i);
    }
    EXPECT_TRUE(PlanOf(threads, processors).empty());
    processors.pop_back();
    // Taking one processor away brings the list down to the limit. All workers are pinned again,
    // though there is still one more of them than the limit, so it applies to processors.
    EXPECT_EQ(PlanOf(threads, processors).size(), threads.size());
}

TEST(RasteriserAffinityTest, WorkersPastNineSortByTheirNumber) {
    const std::vector<RasteriserAffinity::Thread> threads = {{30, "llvmpipe-10"}, {21, "llvmpipe-2"}, {20, "llvmpipe-1"}};
    // Sorted as text, "llvmpipe-10" would come before "llvmpipe-2". By number the order is 1, 2,
    // 10, which get 5, 6 and then 5 again.
    EXPECT_EQ(PlanOf(threads, {5, 6}), (Pins{{20, 5}, {21, 6}, {30, 5}}));
}

TEST(RasteriserAffinityTest, LeavesAProcessWithoutASoftwareRasteriserAlone) {
    EXPECT_TRUE(PlanOf({{1, "hole"}, {2, "SDLTimer"}}, {0}).empty());
}

}  // namespace
}  // namespace render
