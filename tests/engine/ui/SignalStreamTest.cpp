/*
 * Exercises a named channel that passes signals to its handlers in the order they were added.
 * Removal works between sends and in the middle of one, and channels fetched by name are shared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/SignalStream.h"

namespace {

using engine::Signal;
using engine::SignalStream;

TEST(SignalStream, HandlersRunInOrderUntilRemoved) {
    SignalStream stream("test");
    std::vector<std::string> log;
    auto first = stream.AddHandler([&](const Signal& s) { log.push_back("first " + s.name); });
    // The returned handle is dropped, yet the handler stays: it still hears "end".
    stream.AddHandler([&](const Signal& s) { log.push_back("second " + s.name + " " + s.payload.value_or("-")); });
    stream.Send({"start", std::nullopt});
    stream.RemoveHandler(first);
    stream.RemoveHandler(first);
    stream.Send({"end", "7"});
    EXPECT_EQ(log, (std::vector<std::string>{"first start", "second start -", "second end 7"}));
}

TEST(SignalStream, AHandlerRemovedDuringASendIsNotReachedByIt) {
    SignalStream stream("test");
    int later = 0;
    rx::Subscription second;
    // `second` is captured by reference because it gets its value only after this handler is
    // added; being first lets this handler run before the one it removes.
    stream.AddHandler([&](const Signal&) { stream.RemoveHandler(second); });
    second = stream.AddHandler([&](const Signal&) { ++later; });
    stream.Send({"once", std::nullopt});
    EXPECT_EQ(later, 0);
}

TEST(SignalStream, GetNamesOneChannelPerName) {
    EXPECT_EQ(&SignalStream::Get("Gameplay/LevelEnd"), &SignalStream::Get("Gameplay/LevelEnd"));
    EXPECT_NE(&SignalStream::Get("Gameplay/LevelEnd"), &SignalStream::Get("Gameplay/LevelStart"));
    EXPECT_EQ(SignalStream::Get("Gameplay/LevelEnd").Name(), "Gameplay/LevelEnd");
}

}  // namespace
