#include "engine/core/JsonText.h"

namespace engine {

namespace {

std::string LineAndColumn(std::string_view text, std::size_t byte) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The byte of the first bracket that opens past `maxDepth`, else npos. Brackets inside strings
// do not count; the text need not be valid JSON (the parser tells what else is wrong).
std::size_t TooDeep(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::string_view::npos;
}

// Builds the document as the library does, but keeps where a fault is: a number past the
// range of a double is reported by the library without its place.
struct PlacedErrors : nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
    explicit PlacedErrors(nlohmann::json& result) : json_sax_dom_parser(result, false) {}

    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& error) {
        failed = true;
        // A number out of range is placed at its start, the library's position is past its end.
        byte = error.id == 406 && position >= token.size() ? position - token.size() + 1 : position;
        // "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ..." → the part after the place.
        std::string what = error.what();
        if (error.id == 406) {
            what = "number out of range: " + token;
        } else if (const auto at = what.find("parse error"); at != std::string::npos) {
            const auto colon = what.find(": ", at);
            if (colon != std::string::npos) what = what.substr(colon + 2);
        } else if (const auto bracket = what.find("] "); bracket != std::string::npos) {
            what = what.substr(bracket + 2);
        }
        problem = what;
        return false;
    }

    bool failed = false;
    std::size_t byte = 0;
    std::string problem;
};

}  // namespace

nlohmann::json ParseJsonText(std::string_view text, int maxDepth) {
    if (const auto deep = TooDeep(text, maxDepth); deep != std::string_view::npos)
        throw JsonTextError(LineAndColumn(text, deep), "nested deeper than " + std::to_string(maxDepth) + " levels");
    nlohmann::json json;
    PlacedErrors sax(json);
    nlohmann::json::sax_parse(text, &sax);
    if (sax.failed) throw JsonTextError(LineAndColumn(text, sax.byte == 0 ? 0 : sax.byte - 1), sax.problem);
    return json;
}

}  // namespace engine
