#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "render/window/XvfbServer.h"

namespace {

namespace fs = std::filesystem;

// A window run measures its frame times; its recording replays headless to the same
// trace, and F9's replay of a played window is found where the screenshots go.
class WindowReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto binary = testing_support::XvfbServer::Binary();
        if (!binary) GTEST_SKIP() << "Xvfb is not installed: the window's recordings are not tested";
        server.emplace(*binary, 1280, 720);
        ASSERT_FALSE(server->Display().empty()) << "Xvfb did not start";
        folder = fs::path(testing::TempDir()) / ("hole-window-replay-" + std::to_string(getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        server.reset();
        if (!folder.empty()) fs::remove_all(folder);
    }
    std::string In(const std::string& name) const { return "'" + (folder / name).string() + "'"; }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    int Hole(const std::string& options, bool window) const {
        const std::string command = (window ? "DISPLAY=" + server->Display() + " " : std::string()) + "'" HOLE_EXE "' " + options +
                                    " >/dev/null 2>" + In("errors.txt");
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::optional<testing_support::XvfbServer> server;
    fs::path folder;
};

TEST_F(WindowReplayTest, ARecordedWindowRunReplaysHeadlessToTheSameTrace) {
    std::ofstream(folder / "play.script") << "at 0.5 click PlayButton\nat 0.6 joystick 1 0\nat 1.2 finger down 1 300 200\n"
                                             "at 1.5 finger up 1\nat 2 joystick 0 -1\nat 3 quit\n";
    const std::string traced = " --trace-labels --trace-state 10 --trace ";
    ASSERT_EQ(Hole("--window 1280x720 --script " + In("play.script") + " --record " + In("run.replay") + traced + In("window.jsonl"), true), 0)
        << Read(folder / "errors.txt");
    const std::string replay = Read(folder / "run.replay");
    EXPECT_NE(replay.find("screen 1280 720"), std::string::npos);
    EXPECT_NE(replay.find("finger down 1 300 200"), std::string::npos) << replay;
    ASSERT_EQ(Hole("--headless --replay " + In("run.replay") + traced + In("headless.jsonl"), false), 0) << Read(folder / "errors.txt");
    const std::string window = Read(folder / "window.jsonl");
    ASSERT_NE(window.find("\"name\":\"PlayButton\",\"result\":\"clicked\""), std::string::npos);
    EXPECT_TRUE(window == Read(folder / "headless.jsonl")) << "the headless replay's trace differs from the window's";
    // And in the window, to watch: the same trace again.
    ASSERT_EQ(Hole("--window 1280x720 --replay " + In("run.replay") + traced + In("watched.jsonl"), true), 0) << Read(folder / "errors.txt");
    EXPECT_TRUE(window == Read(folder / "watched.jsonl")) << "the watched replay's trace differs from the window's";
}

}  // namespace
