#include "engine/core/Numbers.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace engine {

namespace {

double ReadBack(const char* text, float) { return std::strtof(text, nullptr); }
double ReadBack(const char* text, double) { return std::strtod(text, nullptr); }

// The fewest significant digits that read back as `value` (printf rounds correctly, so
// these are the closest such digits), and the decimal exponent of the first one.
template <class F>
int SignificantDigits(F value, int& exponent) {
    char buffer[64];
    int precision = 0;
    for (; precision < std::numeric_limits<F>::max_digits10; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision, static_cast<double>(value));
        if (static_cast<F>(ReadBack(buffer, value)) == value) break;
    }
    exponent = std::atoi(std::strchr(buffer, 'e') + 1);
    return precision + 1;
}

template <class F>
std::string Shortest(F value) {
    // Infinities and NaN have no digits to look for: printf's own words.
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf";
    // As std::to_chars without a format: printf's %e or %f with the fewest digits that
    // read back, whichever is shorter, %f on a tie.
    int exponent = 0;
    const int digits = SignificantDigits(value, exponent);
    char scientific[64];
    std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(value));
    char fixed[512];  // %f of the largest double has 309 digits
    std::snprintf(fixed, sizeof fixed, "%.*f", std::max(0, digits - 1 - exponent), static_cast<double>(value));
    return std::strlen(scientific) < std::strlen(fixed) ? scientific : fixed;
}

}  // namespace

std::string ShortestText(float value) { return Shortest(value); }
std::string ShortestText(double value) { return Shortest(value); }

namespace {

float ReadNumber(const char* text, char** end, float) { return std::strtof(text, end); }
double ReadNumber(const char* text, char** end, double) { return std::strtod(text, end); }

template <class F>
bool Parse(std::string_view text, F& value) {
    // strtod also takes leading space, a '+' and hexadecimal, which from_chars does not.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])) || text[0] == '+') return false;
    const std::string copy(text);
    const std::size_t sign = copy[0] == '-' ? 1 : 0;
    if (copy.size() > sign + 1 && copy[sign] == '0' && (copy[sign + 1] == 'x' || copy[sign + 1] == 'X')) return false;
    if (copy.size() > sign && (std::isspace(static_cast<unsigned char>(copy[sign])) || copy[sign] == '+')) return false;
    char* end = nullptr;
    errno = 0;
    const F read = ReadNumber(copy.c_str(), &end, F{});
    if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
    value = read;
    return true;
}

}  // namespace

bool ParseNumber(std::string_view text, double& value) { return Parse(text, value); }
bool ParseNumber(std::string_view text, float& value) { return Parse(text, value); }

}  // namespace engine
