#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

/// What a run of the game's executable left behind.
struct HoleRun {
    int status;
    std::string out;
    std::string err;
};

/// Runs the game binary with `arguments` (a shell word list) and collects its output.
inline HoleRun RunHole(const std::string& arguments) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("hole-run-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string command = std::string(HOLE_EXE) + " " + arguments + " >" + (dir / "out").string() + " 2>" + (dir / "err").string();
    const int raw = std::system(command.c_str());
    auto slurp = [](const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    HoleRun run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(dir / "out"), slurp(dir / "err")};
    fs::remove_all(dir);
    return run;
}

}  // namespace testing_support
