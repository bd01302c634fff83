#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "session/Replay.h"

namespace {

namespace fs = std::filesystem;

// A long headless run that records itself, stopped by a signal once its trace shows it playing.
struct StoppedRun {
    int status = -1;
    std::string errors;
};

StoppedRun StopRecordingRun(int signal, const fs::path& replay, const fs::path& errors) {
    int out[2];
    if (::pipe(out) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        if (!std::freopen(errors.c_str(), "w", stderr)) ::_exit(127);
        ::execl(HOLE_EXE, HOLE_EXE, "--headless", "--seconds", "100000", "--trace", "-", "--record", replay.c_str(), nullptr);
        ::_exit(127);
    }
    ::close(out[1]);
    FILE* trace = ::fdopen(out[0], "r");
    // The trace's lines come as the frames run: once the main menu shows, the run is in its frames.
    char line[4096];
    bool playing = false;
    while (!playing && std::fgets(line, sizeof line, trace)) playing = std::string(line).find("\"NewState\":\"MainMenu\"") != std::string::npos;
    ::kill(child, signal);
    // Read on to the end, so that a run writing its trace is never held by a full pipe.
    while (std::fgets(line, sizeof line, trace)) {
    }
    std::fclose(trace);
    int raw = 0;
    ::waitpid(child, &raw, 0);
    std::ifstream err(errors);
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, std::string(std::istreambuf_iterator<char>(err), {})};
}

TEST(StopSignals, ARecordingRunStoppedByASignalWritesTheReplaySoFarAndSaysSo) {
    const fs::path dir = fs::temp_directory_path() / ("hole-stop-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const auto& [signal, name] : {std::pair{SIGTERM, "SIGTERM"}, std::pair{SIGINT, "SIGINT"}}) {
        SCOPED_TRACE(name);
        const fs::path replay = dir / "run.replay";
        fs::remove(replay);
        const auto run = StopRecordingRun(signal, replay, dir / "errors");
        EXPECT_EQ(run.status, 128 + signal);
        EXPECT_NE(run.errors.find(std::string("hole: stopped by ") + name + " at "), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find("; the replay so far is written to " + replay.string() + "\n"), std::string::npos) << run.errors;
        ASSERT_TRUE(fs::exists(replay));
        const auto played = session::Replay::Load(replay.string());
        EXPECT_GT(played.frameTimes.size(), 0u);
    }
    fs::remove_all(dir);
}

}  // namespace
