/*
 * Checks the order in which a script player hands out commands within a frame: Early(time) runs
 * the due finger and screen commands, then Late(time) runs pushed live commands followed by the
 * remaining due ones.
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
    player.Push(live);
    player.Early(0);
    EXPECT_EQ(ran, (std::vector<std::string>{"at 0 finger down 1 5 5"}));
    player.Late(0);
    EXPECT_EQ(ran, (std::vector<std::string>{"at 0 finger down 1 5 5", "at 0 restart", "at 0 click A"}));
    ran.clear();
    player.Early(0.25);
    player.Late(0.25);
    EXPECT_TRUE(ran.empty());
    player.Early(0.5);
    player.Late(0.5);
    // The screen command runs first although the script lists it after the click.
    EXPECT_EQ(ran, (std::vector<std::string>{"at 0.5 screen 10 20", "at 0.5 click B"}));
}

}  // namespace
