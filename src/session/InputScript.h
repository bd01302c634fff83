#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace session {

/// One command of an input script.
struct ScriptCommand {
    enum class Kind { Click, Joystick, Keys, FingerDown, FingerMove, FingerUp, Screen, Restart, NewGame, Quit };
    double time = 0;
    Kind kind = Kind::Quit;
    std::string name;
    /// Joystick values, keyboard axes, or a finger's screen position in pixels.
    float horizontal = 0;
    float vertical = 0;
    int finger = 0;
    /// Whether a finger down names where it touches (else: the middle of the screen).
    bool hasPosition = false;
    /// The screen's size in pixels.
    int width = 0;
    int height = 0;
    int line = 0;

    /// The command as a line of a script; times and numbers are written so that they read back exactly.
    std::string Text() const;
};

/// An input script: one command a line, '#' starts a comment, times in seconds of
/// frame clock, in any order (they run in time order, ties in line order):
///   at T click NAME · at T joystick H V · at T keys H V (the steering keys' axes) ·
///   at T finger down [ID [X Y]] · at T finger move ID X Y · at T finger up [ID] ·
///   at T screen W H · at T restart · at T new-game · at T quit
class InputScript {
public:
    /// The latest time a command may have, in seconds (a run ends a little after its last command).
    static constexpr double MaxTime = 1e6;
    /// The most a script file may hold.
    static constexpr std::size_t MaxFileBytes = std::size_t{16} << 20;
    /// The farthest a finger's position may lie from 0 along x or y, in pixels.
    static constexpr double MaxPosition = 1e6;

    /// Parses `text`; throws std::invalid_argument "<file>:<line>: <problem>" at the first bad line
    /// (a button name that is not UTF-8 among them).
    static InputScript Parse(const std::string& text, const std::string& file);
    /// Reads and parses the file at `path`; one that cannot be read (a folder, a device or pipe,
    /// past MaxFileBytes) is a std::invalid_argument "<file>: cannot read the script (<why>)".
    static InputScript Load(const std::string& path);

    const std::vector<ScriptCommand>& Commands() const { return commands; }
    /// Adds `command` at the end; its time is not before the last one's (a recording).
    void Append(ScriptCommand command) { commands.push_back(std::move(command)); }
    /// The script as text, one command a line, that Parse reads back to the same commands.
    std::string Text() const;
    /// Time of the last command; 0 for an empty script.
    double EndTime() const;

private:
    std::vector<ScriptCommand> commands;
};

}  // namespace session
