/*
 * Runs the built program as a separate process on a virtual X display and compares the files it
 * leaves behind. SetUp starts the display and makes a folder of its own for the test, and TearDown
 * removes both. One test records a scripted window run through Hole and replays it twice,
 * expecting equal traces. The other starts the program in the background, sends it F9 with
 * xdotool, stops it and loads the replay it announced. Both are skipped where Xvfb is not
 * installed.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/XvfbServer.h"
#include "session/Replay.h"

namespace {

namespace fs = std::filesystem;

// A window run measures its frame times; its recording replays headless to the same
// trace, and F9's replay of a played window is found where the screenshots go.
class WindowReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto binary = test_support::XvfbServer::Binary();
        if (!binary) GTEST_SKIP() << "Xvfb is not installed: the window's recordings are not tested";
        server.emplace(*binary, 1280, 720);
        ASSERT_FALSE(server->Display().empty()) << "Xvfb did not start";
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        folder = fs::path(testing::TempDir()) / ("hole-window-replay-" + std::to_string(getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        server.reset();
        // SetUp can leave before the folder is named, and gtest calls TearDown even then.
        if (!folder.empty()) fs::remove_all(folder);
    }
    // Quoted for a shell command, so it is not a path to open files with.
    std::string In(const std::string& name) const { return "'" + (folder / name).string() + "'"; }
    // A file that cannot be opened reads as empty text, which lets the polling below look at files
    // that do not exist yet.
    static std::string Read(const fs::path& file) {
        std::ifstream in(file);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    int Hole(const std::string& options, bool window) const {
        const std::string command = (window ? "DISPLAY=" + server->Display() + " " : std::string()) + "'" HOLE_EXE "' " + options +
                                    " >/dev/null 2>" + In("errors.txt");
        const int status = std::system(command.c_str());
        // std::system returns a wait status, not the exit code. Anything but a normal exit becomes
        // −1, so the checks for 0 fail on it.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::optional<test_support::XvfbServer> server;
    fs::path folder;
};

TEST_F(WindowReplayTest, ARecordedWindowRunReplaysHeadlessToTheSameTrace) {
    // The temporary stream closes at the end of the statement, so the script is fully written
    // before the program reads it.
    std::ofstream(folder / "play.script") << "at 0.5 click PlayButton\nat 0.6 joystick 1 0\nat 1.2 finger down 1 300 200\n"
                                             "at 1.5 finger up 1\nat 2 joystick 0 -1\nat 3 quit\n";
    // Shared by all three runs: traces taken with different options could not be compared.
    const std::string traced = " --trace-labels --trace-state 10 --trace ";
    ASSERT_EQ(Hole("--window 1280x720 --script " + In("play.script") + " --record " + In("run.replay") + traced + In("window.jsonl"), true), 0)
        << Read(folder / "errors.txt");
    const std::string replay = Read(folder / "run.replay");
    EXPECT_NE(replay.find("screen 1280 720"), std::string::npos);
    EXPECT_NE(replay.find("finger down 1 300 200"), std::string::npos) << replay;
    ASSERT_EQ(Hole("--headless --replay " + In("run.replay") + traced + In("headless.jsonl"), false), 0) << Read(folder / "errors.txt");
    const std::string window = Read(folder / "window.jsonl");
    // Makes sure the script really reached the button; otherwise two traces in which nothing
    // happened would also agree.
    ASSERT_NE(window.find("\"name\":\"PlayButton\",\"result\":\"clicked\""), std::string::npos);
    // Comparing inside EXPECT_TRUE keeps two whole traces out of the failure output.
    EXPECT_TRUE(window == Read(folder / "headless.jsonl")) << "the headless replay's trace differs from the window's";
    // And in the window, to watch: the same trace again.
    ASSERT_EQ(Hole("--window 1280x720 --replay " + In("run.replay") + traced + In("watched.jsonl"), true), 0) << Read(folder / "errors.txt");
    EXPECT_TRUE(window == Read(folder / "watched.jsonl")) << "the watched replay's trace differs from the window's";
}

// Polls `ready` every 100 ms for up to `seconds`; whether it came true.
template <class Ready>
bool WaitFor(Ready ready, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (ready()) return true;
        usleep(100000);
    }
    // One last look after the deadline, for a condition that came true during the final sleep.
    return ready();
}

TEST_F(WindowReplayTest, F9WritesTheSessionSoFarBesideTheScreenshotsAndSaysWhere) {
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is not installed: F9 is not tested";
    const std::string display = "DISPLAY=" + server->Display();
    // Played until closed, in the folder where its screenshots would go.
    const std::string shell = "cd '" + folder.string() + "' && exec '" HOLE_EXE "' --window 1280x720 2>errors.txt";
    // The command ends in exec, so the shell is replaced by the program and the pid from the spawn
    // is the program's own. It changes folder first because the replay is written to the working
    // directory.
    const char* argv[] = {"/bin/sh", "-c", shell.c_str(), nullptr};
    std::vector<std::string> env{display};
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    std::vector<char*> envp;
    // These pointers lead into the strings of env, so env must be complete before this loop and
    // stay unchanged until the spawn. The list has to end in a null pointer.
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char* const*>(argv), envp.data()), 0);
    const std::string window = folder / "window.txt";
    const bool shown = WaitFor([&] { return std::system((display + " xdotool search --name '^Hole$' >'" + window + "' 2>/dev/null").c_str()) == 0; }, 30);
    std::istringstream ids(Read(window));
    std::string id;
    // Takes the first id if the search found several windows; it stays empty if none showed, and
    // then the loop below does not run.
    ids >> id;
    // A key sent before the window takes input is lost: F9 again until it is heard.
    bool said = false;
    for (int attempt = 0; shown && !said && attempt < 20; ++attempt) {
        std::system((display + " xdotool key --window " + id + " F9").c_str());
        // Waits up to a second for the message before the next try, so 20 tries take about 20
        // seconds at most.
        said = WaitFor([&] { return Read(folder / "errors.txt").find("as the replay hole-replay-") != std::string::npos; }, 1);
    }
    // Stopped and waited for before the assertions, because a failing ASSERT returns at once and
    // would leave the program running.
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    ASSERT_TRUE(shown) << "the window did not show";
    ASSERT_TRUE(said) << Read(folder / "errors.txt");
    const std::string errors = Read(folder / "errors.txt");
    const std::string saved = "hole: saved the session so far as the replay ";
    const auto line = errors.find(saved);
    EXPECT_TRUE(line == 0 || errors[line - 1] == '\n') << "one line says where: " << errors;
    // Only the length of the sample name matters: it cuts as many characters from the message as a
    // name with six digits has.
    const auto name = errors.substr(line + saved.size(), std::string("hole-replay-000000.replay").size());
    // However early the key came, the file is a replay of this window.
    const auto replay = session::Replay::Load((folder / name).string());
    EXPECT_EQ(replay.screenWidth, 1280);
    EXPECT_EQ(replay.screenHeight, 720);
}

}  // namespace
