#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/TouchInput.h"
#include "engine/ui/UiButton.h"
#include "render/input/InputRouter.h"
#include "support/WorldFixture.h"

namespace {

using render::InputRouter;
using render::PointerEvent;
using Kind = PointerEvent::Kind;
using Source = PointerEvent::Source;

TEST(PointerEventFromSdl, LeftMouseButtonAndMotionInWindowPixels) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.which = 0;
    down.button.x = 300;
    down.button.y = 200;
    auto event = PointerEvent::FromSdl(down, {1280, 720});
    ASSERT_TRUE(event);
    EXPECT_EQ(event->kind, Kind::Down);
    EXPECT_EQ(event->source, Source::Mouse);
    EXPECT_EQ(event->position, glm::vec2(300, 200));

    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    EXPECT_EQ(PointerEvent::FromSdl(up, {1280, 720})->kind, Kind::Up);

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 10;
    motion.motion.y = 20;
    event = PointerEvent::FromSdl(motion, {1280, 720});
    ASSERT_TRUE(event);
    EXPECT_EQ(event->kind, Kind::Move);
    EXPECT_EQ(event->position, glm::vec2(10, 20));

    // Only the button differs from the accepted press above, so the empty result is down to the
    // right button alone.
    SDL_Event right = down;
    right.button.button = SDL_BUTTON_RIGHT;
    EXPECT_FALSE(PointerEvent::FromSdl(right, {1280, 720}));
}

TEST(PointerEventFromSdl, MouseEventsMadeUpFromTouchesAreIgnored) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    // SDL marks the mouse events it makes up from touches with this id. The touch also arrives as
    // a finger event, so accepting both would count one tap twice.
    down.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(PointerEvent::FromSdl(down, {1280, 720}));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(PointerEvent::FromSdl(motion, {1280, 720}));
}

TEST(PointerEventFromSdl, TouchFingersScaleFromWindowFractions) {
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 77;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.5f;
    auto event = PointerEvent::FromSdl(finger, {1280, 720});
    ASSERT_TRUE(event);
    EXPECT_EQ(event->kind, Kind::Down);
    EXPECT_EQ(event->source, Source::Touch);
    EXPECT_EQ(event->id, 77);
    // SDL gives finger positions as fractions of the window: 0.25 × 1280 = 320 and 0.5 × 720 =
    // 360.
    EXPECT_EQ(event->position, glm::vec2(320, 360));
    finger.type = SDL_FINGERMOTION;
    EXPECT_EQ(PointerEvent::FromSdl(finger, {1280, 720})->kind, Kind::Move);
    finger.type = SDL_FINGERUP;
    EXPECT_EQ(PointerEvent::FromSdl(finger, {1280, 720})->kind, Kind::Up);

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    EXPECT_FALSE(PointerEvent::FromSdl(key, {1280, 720}));
}

class InputRouterTest : public testing_support::WorldFixture {
protected:
    InputRouterTest() {
        world.AddSystem(&touch);
        for (auto kind : {engine::FingerEvent::Down, engine::FingerEvent::Update, engine::FingerEvent::Up})
            touch.AddHandler(kind, [this, kind](const engine::Finger& f) {
                // An entry reads kind, finger id, x cut to a whole number, as in "down 1 10"; y is
                // not logged, so the tests move pointers along x.
                log.push_back(std::string(kind == engine::FingerEvent::Down ? "down " : kind == engine::FingerEvent::Up ? "up " : "move ") +
                              std::to_string(f.id) + " " + std::to_string(int(f.screenPosition.x)));
            });
        button = Make("Button")->AddComponent<engine::UiButton>();
        button->OnClick().Subscribe([this](rx::Unit) { ++clicks; });
    }
    // The touch member is destroyed before the base fixture, so the system has to leave the world
    // here or the world would keep a dangling pointer.
    ~InputRouterTest() override { world.RemoveSystem(&touch); }

    void Send(Kind kind, Source source, std::int64_t id, glm::vec2 at) {
        // The right part of the window, from x = 1000 on, counts as the button at any height;
        // everywhere else the press meets no button.
        router.Handle(PointerEvent{kind, source, id, at}, [this](glm::vec2 p) { return p.x >= 1000 ? button : nullptr; });
    }
    std::vector<std::string> Frame() {
        // Cleared before the step, so the result holds this frame's events and none from earlier
        // ones.
        log.clear();
        world.Step(1.f / 60.f);
        return log;
    }

    engine::TouchInput touch;
    // Built from touch, so it has to stay declared after it.
    InputRouter router{touch};
    engine::UiButton* button = nullptr;
    int clicks = 0;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(InputRouterTest, TheMouseIsFingerZeroFromDownToUp) {
    Send(Kind::Move, Source::Mouse, 0, {5, 5});  // hovering is no finger
    EXPECT_EQ(Frame(), Log{});
    Send(Kind::Down, Source::Mouse, 0, {100, 100});
    // A new finger reports a move in the same frame as its down, at the same place.
    EXPECT_EQ(Frame(), (Log{"down 0 100", "move 0 100"}));
    Send(Kind::Move, Source::Mouse, 0, {140, 100});
    EXPECT_EQ(Frame(), (Log{"move 0 140"}));
    Send(Kind::Up, Source::Mouse, 0, {150, 100});
    // The release carries a new position, and that reaches the handlers as a move before the up.
    EXPECT_EQ(Frame(), (Log{"move 0 150", "up 0 150"}));
    Send(Kind::Move, Source::Mouse, 0, {200, 100});
    EXPECT_EQ(Frame(), Log{});
}

TEST_F(InputRouterTest, TouchFingersTakeTheLowestFreeIdFromOne) {
    Send(Kind::Down, Source::Touch, 900, {10, 0});
    Send(Kind::Down, Source::Touch, 901, {20, 0});
    EXPECT_EQ(Frame(), (Log{"down 1 10", "move 1 10", "down 2 20", "move 2 20"}));
    Send(Kind::Up, Source::Touch, 900, {10, 0});
    // Delivers the release of finger 1, whose log is of no interest here.
    Frame();
    Send(Kind::Down, Source::Touch, 902, {30, 0});
    // SDL's id 902 gets the freed 1, not 3. Finger 2, which was already down, is reported first,
    // so the order within a frame does not follow the ids.
    EXPECT_EQ(Frame(), (Log{"move 2 20", "down 1 30", "move 1 30"}));
}

TEST_F(InputRouterTest, APressOnAButtonClicksOnReleaseInTheInputStepAndIsNoFinger) {
    Send(Kind::Down, Source::Mouse, 0, {1100, 10});
    EXPECT_EQ(router.PressedButton(), button);
    Send(Kind::Move, Source::Mouse, 0, {1200, 10});
    Send(Kind::Up, Source::Mouse, 0, {1200, 10});
    // The release on the button only queues the click; it reaches the subscriber when RunClicks is
    // called.
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(router.PressedButton(), nullptr);
    router.RunClicks([](engine::UiButton& b) { b.Click(); });
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Frame(), Log{});
    // The first run emptied the queue, so a second one must not click again.
    router.RunClicks([](engine::UiButton& b) { b.Click(); });
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputRouterTest, ReleasingAwayFromTheButtonDoesNotClick) {
    Send(Kind::Down, Source::Touch, 5, {1100, 10});
    // x = 500 is off the button, so no click is queued. The press still belonged to the button, so
    // the empty frame below shows that it does not become a finger after leaving it.
    Send(Kind::Up, Source::Touch, 5, {500, 10});
    router.RunClicks([](engine::UiButton& b) { b.Click(); });
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Frame(), Log{});
}

TEST_F(InputRouterTest, ReleaseAllLetsGoOfFingersAndForgetsHeldButtons) {
    Send(Kind::Down, Source::Mouse, 0, {100, 0});
    Send(Kind::Down, Source::Touch, 3, {1100, 0});
    Frame();
    router.ReleaseAll();
    // The mouse finger ends where it last was, at 100, without any Up event having been sent for
    // it.
    EXPECT_EQ(Frame(), (Log{"move 0 100", "up 0 100"}));
    // This release is on the button, yet its press was forgotten by ReleaseAll, so it must not
    // click.
    Send(Kind::Up, Source::Touch, 3, {1100, 0});
    router.RunClicks([](engine::UiButton& b) { b.Click(); });
    EXPECT_EQ(clicks, 0);
}

}  // namespace
