#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

/// A fault in JSON text: `place` is "line L, column C", `problem` what is wrong there.
class JsonTextError : public std::runtime_error {
public:
    JsonTextError(std::string place, std::string problem)
        : std::runtime_error(place + ": " + problem), place(std::move(place)), problem(std::move(problem)) {}
    const std::string place;
    const std::string problem;
};

/// Parses `text` as one JSON document whose arrays and objects nest at most `maxDepth` deep;
/// throws JsonTextError at the first fault: a syntax error, a number past the range of a
/// double, or nesting past the bound. The library prints, copies and compares values by
/// recursion: the bound keeps every later use of the document within the stack.
nlohmann::json ParseJsonText(std::string_view text, int maxDepth);

}  // namespace engine
