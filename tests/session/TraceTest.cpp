/*
 * Feeds a trace with log messages and clicks, then reads back a callback count or a string stream
 * to check when it listens, what bytes it writes and how it treats a failing stream.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Log.h"
#include "session/Trace.h"
#include "support/WorldFixture.h"

namespace {

// Lines are stamped with the frame clock of the current world.
class TraceTest : public testing_support::WorldFixture {};

TEST_F(TraceTest, ItsSubscriptionsEndWithIt) {
    // Sessions follow each other in one process (tests, embedders): a trace gone must hear nothing.
    int written = 0;
    for (int session = 0; session < 2; ++session) {
        session::Trace trace([&](const nlohmann::ordered_json&) { ++written; });
        trace.Attach();
        engine::Log::Info("during");
    }
    // Both traces are destroyed by now. One "during" per session gives 2; a subscription that
    // outlived its trace would push the count higher.
    engine::Log::Info("after both");
    EXPECT_EQ(written, 2);
}

TEST_F(TraceTest, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
    std::ostringstream out;
    {
        session::Trace trace(out, "t.jsonl");
        trace.Click("Play\xff", "missing");
        engine::Log::Info("caf\xc3");
        EXPECT_EQ(trace.WriteError(), "");
    }
    std::istringstream lines(out.str());
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) EXPECT_TRUE(nlohmann::json::accept(line)) << line;
    EXPECT_EQ(count, 2);
    // The bytes EF BF BD are U+FFFD, which takes the place of the stray 0xFF.
    EXPECT_NE(out.str().find("Play\xef\xbf\xbd"), std::string::npos) << out.str();
}

TEST_F(TraceTest, TheFirstFailedWriteIsKeptAndNothingIsWrittenAfterIt) {
    std::ostringstream out;
    session::Trace trace(out, "t.jsonl");
    out.setstate(std::ios::badbit);
    trace.Click("A", "clicked");
    EXPECT_EQ(trace.WriteError().rfind("t.jsonl: ", 0), 0u) << trace.WriteError();
    // With the stream usable again, empty output shows that the trace itself stopped writing.
    out.clear();
    trace.Click("B", "clicked");
    EXPECT_EQ(out.str(), "");
}

}  // namespace
