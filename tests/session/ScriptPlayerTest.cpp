/*
 * Checks in which half of a frame's input step a ScriptPlayer runs its commands. Play takes a
 * parsed script and Push a live command; Early and Late, called in that order with the frame's
 * time, hand the due ones to the callback, which here records their text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/ScriptPlayer.h"

namespace {

using session::ScriptCommand;

TEST(ScriptPlayer, FingersRunBeforeTheTouchLayerTheRestAfterAndLiveCommandsFirst) {
    std::vector<std::string> ran;
    session::ScriptPlayer player([&](const ScriptCommand& c) { ran.push_back(c.Text()); });
    player.Play(session::InputScript::Parse("at 0 click A\nat 0 finger down 1 5 5\nat 0.5 click B\nat 0.5 screen 10 20\n", "s"));
    ScriptCommand live;
    live.kind = ScriptCommand::Kind::Restart;
    // Pushed before Early, yet it waits for Late because a restart is no touch input; there it
    // runs ahead of the scripted click. Its time was never set and prints as 0.
    player.Push(live);
    player.Early(0);
    EXPECT_EQ(ran, (std::vector<std::string>{"at 0 finger down 1 5 5"}));
    player.Late(0);
    EXPECT_EQ(ran, (std::vector<std::string>{"at 0 finger down 1 5 5", "at 0 restart", "at 0 click A"}));
    ran.clear();
    player.Early(0.25);
    player.Late(0.25);
    EXPECT_TRUE(ran.empty());
    // The script lists click B before the screen line, but the halves decide: screen runs in
    // Early, the click in Late.
    player.Early(0.5);
    player.Late(0.5);
    EXPECT_EQ(ran, (std::vector<std::string>{"at 0.5 screen 10 20", "at 0.5 click B"}));
}

// Everything the touch layer reads (the screen, each finger's touch, move and lift) runs
// before it in the same frame; a lift a moment late would hold the finger a frame longer.
TEST(ScriptPlayer, EachCommandRunsInItsMomentOfTheInputStep) {
    struct Case {
        const char* command;
        bool early;
    };
    for (const Case c : {Case{"finger down 2 5 5", true}, Case{"finger move 2 6 6", true}, Case{"finger up 2", true}, Case{"screen 10 20", true},
                         Case{"click A", false}, Case{"joystick 1 0", false}, Case{"keys 0 1", false}, Case{"restart", false},
                         Case{"new-game", false}, Case{"quit", false}}) {
        SCOPED_TRACE(c.command);
        std::vector<std::string> ran;
        session::ScriptPlayer player([&](const ScriptCommand& command) { ran.push_back(command.Text()); });
        player.Play(session::InputScript::Parse(std::string("at 0.5 ") + c.command + "\n", "s"));
        player.Early(0.5);
        EXPECT_EQ(ran.size(), c.early ? 1u : 0u) << "early";
        player.Late(0.5);
        // Exactly one entry after both calls also shows that Late doesn't run an early command a
        // second time.
        EXPECT_EQ(ran, std::vector<std::string>{std::string("at 0.5 ") + c.command});
    }
}

}  // namespace
