#include "session/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace session {

namespace {

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

bool ToNumber(const std::string& text, double& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

}  // namespace

InputScript InputScript::Parse(const std::string& text, const std::string& file) {
    InputScript script;
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const auto words = Words(line);
        if (words.empty()) continue;
        auto fail = [&](const std::string& problem) {
            throw std::invalid_argument(file + ":" + std::to_string(number) + ": " + problem);
        };
        ScriptCommand command;
        command.line = number;
        if (words.size() < 3 || words[0] != "at") fail("expected 'at T COMMAND ...'");
        if (!ToNumber(words[1], command.time) || command.time < 0) fail("'" + words[1] + "' is not a time in seconds");
        const std::string& verb = words[2];
        if (verb == "click") {
            if (words.size() != 4) fail("expected 'at T click NAME'");
            command.kind = ScriptCommand::Kind::Click;
            command.name = words[3];
        } else if (verb == "joystick") {
            double h = 0, v = 0;
            if (words.size() != 5 || !ToNumber(words[3], h) || !ToNumber(words[4], v)) fail("expected 'at T joystick H V'");
            if (std::abs(h) > 1 || std::abs(v) > 1) fail("joystick values lie between -1 and 1");
            command.kind = ScriptCommand::Kind::Joystick;
            command.horizontal = static_cast<float>(h);
            command.vertical = static_cast<float>(v);
        } else if (verb == "finger") {
            if (words.size() < 4 || words.size() > 5 || (words[3] != "down" && words[3] != "up"))
                fail("expected 'at T finger down [ID]' or 'at T finger up [ID]'");
            command.kind = words[3] == "down" ? ScriptCommand::Kind::FingerDown : ScriptCommand::Kind::FingerUp;
            if (words.size() == 5) {
                double id = 0;
                if (!ToNumber(words[4], id) || id < 0 || id != std::floor(id) || id > 9)
                    fail("a finger id is a whole number from 0 to 9");
                command.finger = static_cast<int>(id);
            }
        } else if (verb == "quit") {
            if (words.size() != 3) fail("expected 'at T quit'");
            command.kind = ScriptCommand::Kind::Quit;
        } else {
            fail("unknown command '" + verb + "' (expected click, joystick, finger or quit)");
        }
        script.commands.push_back(command);
    }
    std::stable_sort(script.commands.begin(), script.commands.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
    return script;
}

InputScript InputScript::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::invalid_argument(path + ": cannot read the script");
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

double InputScript::EndTime() const { return commands.empty() ? 0 : commands.back().time; }

}  // namespace session
