#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace test_support {

/// An Xvfb server for the test's own use, on a display number it picks itself.
class XvfbServer {
public:
    static std::optional<std::string> Binary() {
        const char* path = std::getenv("PATH");
        std::stringstream dirs(path ? path : "/usr/bin:/bin");
        for (std::string dir; std::getline(dirs, dir, ':');)
            if (!dir.empty() && access((dir + "/Xvfb").c_str(), X_OK) == 0) return dir + "/Xvfb";
        return std::nullopt;
    }

    /// Starts the server and waits until it accepts connections (-displayfd reports the
    /// display only then, or the pipe closes when the server gives up); an empty display
    /// on failure. The display's number is drawn from far above the ones other servers
    /// take first (0 up, 99 up): a server that fails on a number in use removes that
    /// display's socket and lock, and a third then takes it over under a window's feet.
    XvfbServer(const std::string& binary, int width, int height) {
        for (int attempt = 0; attempt < 20 && display.empty(); ++attempt)
            Start(binary, width, height, 2000 + static_cast<int>((getpid() * 131 + attempt * 7919) % 60000));
    }
    ~XvfbServer() {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    const std::string& Display() const { return display; }

private:
    void Start(const std::string& binary, int width, int height, int number) {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) return;
        const std::string fd = std::to_string(pipeFds[1]);
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        std::vector<std::string> args{binary, ":" + std::to_string(number), "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const bool spawned = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(pipeFds[1]);
        std::string reported;
        pollfd ready{pipeFds[0], POLLIN, 0};
        while (spawned && poll(&ready, 1, -1) > 0) {
            char c = 0;
            if (read(pipeFds[0], &c, 1) != 1 || c == '\n') break;
            reported += c;
        }
        close(pipeFds[0]);
        if (!reported.empty()) {
            display = ":" + reported;
            return;
        }
        if (spawned) waitpid(pid, nullptr, 0);
        pid = -1;
    }

    pid_t pid = -1;
    std::string display;
};

}  // namespace test_support
