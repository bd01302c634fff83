/*
 * Expands composite format strings into text with the user's decimal separator. FormatList scans
 * the format once and hands each item to Render, which picks fixed or default text by spec and
 * argument type; text with a decimal point passes through WithSeparator last. The separator is
 * shared static state, read from the environment on first use unless it was set before.
 */
#include "engine/core/Format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <locale>
#include <optional>
#include <stdexcept>

namespace engine {

namespace {

// Empty until a separator is set or first needed. Held in a function so that it is constructed on
// first use, even during the static initialisation of other files.
std::optional<char>& SeparatorOverride() {
    static std::optional<char> separator;
    return separator;
}

char EnvironmentSeparator() {
    try {
        return std::use_facet<std::numpunct<char>>(std::locale("")).decimal_point();
    } catch (const std::runtime_error&) {
        return '.';  // an unknown locale in the environment: the classic format
    }
}

std::string WithSeparator(std::string text) {
    const char separator = DecimalSeparator();
    if (separator != '.')
        for (char& c : text)
            if (c == '.') c = separator;
    return text;
}

// Works in the argument's own type: 0.1f prints as 0.1, while widened to double it would print as
// 0.10000000149011612.
template <class F>
std::string Shortest(F value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)error;
    return WithSeparator(std::string(buffer, end));
}

std::string Fixed(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text(buffer);
    if (text == "-0" || text.rfind("-0.", 0) == 0) {
        // C# prints no minus sign for a value that rounds to zero.
        bool allZero = text.find_first_not_of("-0.") == std::string::npos;
        // -0.04 with one decimal prints as "-0.0" and becomes "0.0"; -0.5 has a nonzero digit and
        // keeps its sign.
        if (allZero) text.erase(0, 1);
    }
    return WithSeparator(text);
}

// Only a spec starting with F or f changes the text; other specs are ignored. Under F, integers
// and bools are widened to double, so true gives 1.00, and strings pass through unchanged.
std::string Render(const FormatArg& arg, std::string_view spec) {
    if (!spec.empty() && (spec[0] == 'F' || spec[0] == 'f')) {
        int decimals = 2;
        if (spec.size() > 1) {
            const auto digits = spec.substr(1);
            const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), decimals);
            if (error != std::errc() || end != digits.data() + digits.size() || decimals > 99)
                throw std::invalid_argument("format: \"F" + std::string(digits) + "\" is not a number of decimals (0 to 99)");
        }
        return std::visit(
            [decimals](const auto& v) -> std::string {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::string>) return v;
                else return Fixed(static_cast<double>(v), decimals);
            },
            arg);
    }
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>) return v;
            else if constexpr (std::is_same_v<V, bool>) return v ? "True" : "False";
            else if constexpr (std::is_floating_point_v<V>) return Shortest(v);
            else return std::to_string(v);
        },
        arg);
}

}  // namespace

char DecimalSeparator() {
    if (!SeparatorOverride()) SeparatorOverride() = EnvironmentSeparator();
    return *SeparatorOverride();
}

void SetDecimalSeparator(char separator) { SeparatorOverride() = separator; }

std::string FormatList(std::string_view format, const std::vector<FormatArg>& args) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // Doubled braces are tested before a single '{', otherwise "{{0}}" would be read as an
        // item instead of giving "{0}".
        if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
        } else if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out += '}';
            ++i;
        } else if (c == '{') {
            const auto close = format.find('}', i);
            if (close == std::string_view::npos) throw std::invalid_argument("format: unclosed '{'");
            std::string_view item = format.substr(i + 1, close - i - 1);
            std::string_view spec;
            if (auto colon = item.find(':'); colon != std::string_view::npos) {
                spec = item.substr(colon + 1);
                item = item.substr(0, colon);
            }
            std::size_t index = 0;
            const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), index);
            // from_chars stops at the first character it can't use, so `end` is compared too: "0x"
            // would otherwise pass as 0.
            if (item.empty() || error != std::errc() || end != item.data() + item.size())
                throw std::invalid_argument("format: \"{" + std::string(item) + "}\" is not an argument index");
            if (index >= args.size()) throw std::invalid_argument("format: argument index out of range");
            out += Render(args[index], spec);
            // The loop's ++i then steps past the '}'.
            i = close;
        } else {
            // A lone '}' also lands here and is copied as it stands.
            out += c;
        }
    }
    return out;
}

}  // namespace engine
