// The option parser: the input is the command line, its words separated by NUL bytes.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "session/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words{"hole"};
    std::string word;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    if (!word.empty()) words.push_back(word);
    std::vector<const char*> argv;
    for (const auto& w : words) argv.push_back(w.c_str());
    argv.push_back(nullptr);
    try {
        const auto options = session::ParseOptions(static_cast<int>(words.size()), argv.data());
        // What the session relies on without checking again.
        if (!(options.fixedDt > 0 && options.fixedDt <= 1)) __builtin_trap();
        if (options.seconds && !(*options.seconds >= 0)) __builtin_trap();
        if (options.screenWidth <= 0 || options.screenHeight <= 0) __builtin_trap();
    } catch (const std::invalid_argument& error) {
        if (std::string(error.what()).find('\n') != std::string::npos) __builtin_trap();
    }
    return 0;
}
