#pragma once

#include <string>
#include <vector>

namespace session {

/// One command of an input script.
struct ScriptCommand {
    enum class Kind { Click, Joystick, FingerDown, FingerUp, Quit };
    double time = 0;
    Kind kind = Kind::Quit;
    std::string name;
    float horizontal = 0;
    float vertical = 0;
    int finger = 0;
    int line = 0;
};

/// An input script: one command a line, '#' starts a comment, times in seconds of
/// frame clock, in any order (they run in time order, ties in line order):
///   at T click NAME · at T joystick H V · at T finger down [ID] · at T finger up [ID] · at T quit
class InputScript {
public:
    /// Parses `text`; throws std::invalid_argument "<file>:<line>: <problem>" at the first bad line.
    static InputScript Parse(const std::string& text, const std::string& file);
    /// Reads and parses the file at `path`.
    static InputScript Load(const std::string& path);

    const std::vector<ScriptCommand>& Commands() const { return commands; }
    /// Time of the last command; 0 for an empty script.
    double EndTime() const;

private:
    std::vector<ScriptCommand> commands;
};

}  // namespace session
