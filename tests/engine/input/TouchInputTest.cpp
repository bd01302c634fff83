/*
 * Feeds presses, moves and releases to the touch system and checks which finger events come out,
 * in which frame and in what order. Input given between frames is kept until the next step, which
 * raises the events. The fixture listens to the five kinds of event and writes them to one shared
 * log, so order across fingers and kinds can be compared as plain text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/input/TouchInput.h"
#include "support/WorldFixture.h"

namespace {

using engine::Finger;
using engine::FingerEvent;
using Log = std::vector<std::string>;

// An eighth of a second is exact in binary, so ages add up without rounding and can be compared
// with ==.
constexpr float dt = 0.125f;

class TouchInputTest : public testing_support::WorldFixture {
protected:
    TouchInputTest() {
        world.AddSystem(&touch);
        const std::pair<FingerEvent, const char*> kinds[] = {
            {FingerEvent::Down, "down"}, {FingerEvent::Update, "update"}, {FingerEvent::Up, "up"},
            {FingerEvent::Tap, "tap"}, {FingerEvent::Swipe, "swipe"}};
        for (auto [kind, name] : kinds)
            touch.AddHandler(kind, [this, name = std::string(name)](const Finger& f) {
                // An entry reads frame:kind:finger, so "2:tap:3" is a tap of finger 3 in frame 2.
                log.push_back(std::to_string(world.Scheduler().FrameCount()) + ":" + name + ":" + std::to_string(f.id));
                last = f;
            });
    }
    ~TouchInputTest() override { world.RemoveSystem(&touch); }

    // What a press at the origin, the moves (one frame after another) and a release raise at release.
    std::string Gesture(int holdFrames, const std::vector<glm::vec2>& moves) {
        // With no hold frames and no moves, the press and the release fall into the same frame.
        touch.PressFinger(1, {0, 0});
        for (int i = 0; i < holdFrames; ++i) StepFrames(1, dt);
        for (auto& position : moves) {
            touch.MoveFinger(1, position);
            StepFrames(1, dt);
        }
        touch.ReleaseFinger(1);
        // Drops what the press and moves raised, so the search below sees only the events of the
        // release frame.
        log.clear();
        StepFrames(1, dt);
        // Cuts out the text between the first and last colon: "5:swipe:1" gives "swipe".
        for (auto& entry : log)
            if (entry.find(":tap:") != std::string::npos || entry.find(":swipe:") != std::string::npos)
                return entry.substr(entry.find(':') + 1, entry.rfind(':') - entry.find(':') - 1);
        return "none";
    }

    engine::TouchInput touch;
    Log log;
    Finger last;
};

TEST_F(TouchInputTest, EachFingerRaisesDownUpdateUpInItsFramesInPressOrder) {
    touch.PressFinger(7, {100, 100});
    touch.PressFinger(3, {500, 500});
    StepFrames(1, dt);
    touch.MoveFinger(7, {140, 100});
    touch.ReleaseFinger(3);
    StepFrames(1, dt);
    touch.ReleaseFinger(7);
    StepFrames(1, dt);
    StepFrames(1, dt);
    EXPECT_EQ(log, (Log{"1:down:7", "1:update:7", "1:down:3", "1:update:3",  //
                        "2:update:7", "2:update:3", "2:up:3", "2:tap:3",      //
                        "3:update:7", "3:up:7"}));
    // Finger 7 goes down in frame 1 and up in frame 3, two steps of 0.125 s later.
    EXPECT_EQ(last.age, 0.25f);
    EXPECT_EQ(last.startScreenPosition, glm::vec2(100, 100));
    EXPECT_EQ(last.screenPosition, glm::vec2(140, 100));
}

TEST_F(TouchInputTest, APressAndReleaseBetweenTwoFramesIsRaisedWhole) {
    touch.PressFinger(1, {10, 10});
    touch.MoveFinger(1, {12, 10});
    touch.ReleaseFinger(1);
    touch.PressFinger(1, {300, 300});  // the same id again, a new finger
    StepFrames(1, dt);
    EXPECT_EQ(log, (Log{"1:down:1", "1:update:1", "1:up:1", "1:tap:1", "1:down:1", "1:update:1"}));
    EXPECT_EQ(last.screenPosition, glm::vec2(300, 300));
}

// The fast flick and the slow drag both cover 100 units, but only the flick is a swipe. The flick
// after a long rest counts too, so it is the movement shortly before the release that matters, not
// the whole path or the finger's age.
TEST_F(TouchInputTest, ReleaseIsATapASwipeOrNeither) {
    struct Case {
        const char* name;
        int holdFrames;
        std::vector<glm::vec2> moves;
        const char* expected;
    } cases[] = {
        {"quick touch", 0, {}, "tap"},
        {"short touch, small slip", 0, {{10, 5}}, "tap"},
        {"long touch", 3, {}, "none"},
        {"fast flick", 0, {{100, 0}}, "swipe"},
        {"still, then a flick", 4, {{0, 0}, {0, 60}}, "swipe"},
        {"slow drag", 1, {{20, 0}, {40, 0}, {60, 0}, {80, 0}, {100, 0}}, "none"},
    };
    for (const auto& c : cases) EXPECT_EQ(Gesture(c.holdFrames, c.moves), c.expected) << c.name;
}

TEST_F(TouchInputTest, ARemovedHandlerHearsNothingMore) {
    int downs = 0;
    auto handle = touch.AddHandler(FingerEvent::Down, [&](const Finger&) { ++downs; });
    auto streamed = 0;
    // The stream still counts the second press, which proves that the event was raised and only
    // the removed handler missed it.
    touch.FingerDown().Subscribe([&](const Finger&) { ++streamed; });
    touch.PressFinger(1, {0, 0});
    StepFrames(1, dt);
    touch.RemoveHandler(handle);
    touch.PressFinger(2, {0, 0});
    StepFrames(1, dt);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(streamed, 2);
}

}  // namespace
