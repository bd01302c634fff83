/*
 * Checks the bot's steering: NextWaypoint, which picks the next point to head for around round
 * blockers within a field, and ProgressWatch, which reports a stall from observed times, positions
 * and counts of loose items. Waypoints are tested singly and then followed in small steps to a
 * target. The watch is fed made-up tenths of a second, so no game runs here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/bot/Steering.h"

namespace {

using session::Blocker;
using session::Field;
using session::NextWaypoint;
using session::ProgressWatch;

// How near the straight way from `a` to `b` comes to `centre`.
float Gap(glm::vec2 a, glm::vec2 b, glm::vec2 centre) {
    // Projects the centre onto the way and clamps to its ends. From (0,-8) to (0,8) with centre
    // (1,0), t is 128/256 = 0.5, the nearest point is (0,0) and the gap is 1. The ends must
    // differ, or this divides by zero.
    const glm::vec2 d = b - a;
    const float t = glm::clamp(glm::dot(centre - a, d) / glm::dot(d, d), 0.f, 1.f);
    return glm::distance(a + t * d, centre);
}

const Field field{{-10.f, -10.f}, {10.f, 10.f}};

TEST(Steering, TheWaypointGoesRoundTheFirstBlockerOnTheWayAndStaysInsideTheWalls) {
    struct Case {
        std::string name;
        glm::vec2 from, to;
        std::vector<Blocker> blockers;
        bool detour;
    };
    // Without a detour the waypoint must be the target itself, even where the target lies inside a
    // blocker's circle, as in the last case. The rock at x 9 with clearance 3 reaches past the
    // wall at 10, so only its left side is open.
    const std::vector<Case> cases = {
        {"nothing in the way", {0, -8}, {0, 8}, {{{5, 0}, 2}}, false},
        {"a rock on the line", {0, -8}, {0, 8}, {{{0, 0}, 3}}, true},
        {"a rock just off the line", {0, -8}, {0, 8}, {{{1, 0}, 3}}, true},
        {"the nearer of two rocks", {0, -8}, {0, 8}, {{{0, 4}, 2}, {{0, -3}, 2}}, true},
        {"a rock against the wall: the open side", {9, -8}, {9, 8}, {{{9, 0}, 3}}, true},
        {"the target under the rock", {0, -8}, {0, 0}, {{{0, 0}, 3}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec2 next = NextWaypoint(c.from, c.to, c.blockers, field);
        if (!c.detour) {
            EXPECT_EQ(next, c.to);
            continue;
        }
        EXPECT_NE(next, c.to);
        EXPECT_TRUE(next.x >= field.min.x && next.x <= field.max.x && next.y >= field.min.y && next.y <= field.max.y);
        // The leg to the waypoint clears the blocker it goes round.
        const Blocker* nearest = &c.blockers.front();
        // Nearest to the start stands for first on the way, which holds because the detour cases
        // have no blocker off the route. With two rocks, the one at y -3 is 5 away and the other
        // 12.
        for (const auto& b : c.blockers)
            if (glm::distance(b.centre, c.from) < glm::distance(nearest->centre, c.from)) nearest = &b;
        // The leg may cut into the circle down to 0.7 of the clearance, 2.1 for a clearance of 3,
        // while the waypoint itself must lie fully outside.
        EXPECT_GE(Gap(c.from, next, nearest->centre), nearest->clearance * 0.7f);
        EXPECT_GE(glm::distance(next, nearest->centre), nearest->clearance);
    }
}

// The old bot, steering straight at a fruit behind a rock, pressed against the rock until
// the level ran out; followed waypoint by waypoint, the new route reaches the fruit.
TEST(Steering, FollowingTheWaypointsReachesATargetBehindARock) {
    const std::vector<Blocker> rock = {{{0, 0}, 3}};
    glm::vec2 hole{0.3f, -8}, fruit{-0.2f, 8};
    for (int step = 0; step < 400 && glm::distance(hole, fruit) > 0.1f; ++step) {
        const glm::vec2 next = NextWaypoint(hole, fruit, rock, field);
        const glm::vec2 d = next - hole;
        // Steps are at most 0.1 long. A shorter remainder is taken whole, which avoids
        // overshooting the waypoint and normalizing a zero vector.
        hole += glm::length(d) > 0.1f ? 0.1f * glm::normalize(d) : d;
        ASSERT_GE(glm::distance(hole, rock[0].centre), rock[0].clearance * 0.9f) << "step " << step << " ran into the rock";
    }
    EXPECT_LT(glm::distance(hole, fruit), 0.11f);
}

TEST(Steering, ProgressWatchStallsOnlyWhenNothingIsSwallowedAndTheHoleStaysPut) {
    struct Case {
        std::string name;
        glm::vec2 drift;  // per second
        int swallowEvery;  // seconds; 0: never
        int tenths;        // how long it is watched
        bool stalled;
    };
    // Driving buys time but not without end: at speed 2 with nothing swallowed there is no stall
    // through 3.5 seconds, but there is one by 4.5.
    const std::vector<Case> cases = {
        {"pressed against a wall", {0, 0}, 0, 30, true},
        {"wobbling on the spot", {0.1f, 0}, 0, 30, true},
        {"driving across the field for a while", {2, 0}, 0, 35, false},
        {"driving on and on with nothing swallowed", {2, 0}, 0, 45, true},
        {"waiting over items that drop", {0, 0}, 1, 45, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressWatch watch(2.0, 1.0f);
        int loose = 50;
        bool stalled = false;
        for (int tenth = 0; tenth <= c.tenths; ++tenth) {
            const double t = tenth / 10.0;
            // With swallowEvery 1 the count drops at tenths 0, 10, 20 and so on, from 50 to 45
            // over 45 tenths.
            if (c.swallowEvery && tenth % (10 * c.swallowEvery) == 0) --loose;
            const float wobble = tenth % 2 ? 1.f : -1.f;
            glm::vec2 position = c.drift * static_cast<float>(t);
            // A drift below 1 becomes an offset that flips sign every tenth. At 0.1 the hole
            // covers 0.2 per tenth yet stays within 0.2 of its start, so distance travelled must
            // not pass for progress.
            if (c.drift.x < 1.f) position = c.drift * wobble;
            watch.Observe(t, position, loose);
            // Remembers a stall at any tenth, not just the last one.
            stalled = stalled || watch.Stalled();
        }
        EXPECT_EQ(stalled, c.stalled);
    }
}

TEST(Steering, ARestartedWatchGivesAWholeWindowAgain) {
    ProgressWatch watch(2.0, 1.0f);
    for (int tenth = 0; tenth <= 21; ++tenth) watch.Observe(tenth / 10.0, {0, 0}, 10);
    ASSERT_TRUE(watch.Stalled());
    watch.Restart(2.1, {0, 0});
    EXPECT_FALSE(watch.Stalled());
    // This is 0.9 seconds after the restart but 3 after the first observation, so a kept old start
    // would show as a stall. At 4.2, 2.1 seconds after the restart, the new window has run out.
    watch.Observe(3.0, {0, 0}, 10);
    EXPECT_FALSE(watch.Stalled());
    watch.Observe(4.2, {0, 0}, 10);
    EXPECT_TRUE(watch.Stalled());
}

}  // namespace
