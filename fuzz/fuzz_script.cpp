// The input-script parser: any text is a script or one std::invalid_argument naming its line.
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "session/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const auto script = session::InputScript::Parse(text, "fuzz.script");
        double last = 0;
        for (const auto& command : script.Commands()) {
            // Commands come in time order, with finite times and values the session can use as they are.
            if (!(command.time >= last) || !std::isfinite(command.time)) __builtin_trap();
            if (!(std::fabs(command.horizontal) <= 1) || !(std::fabs(command.vertical) <= 1)) __builtin_trap();
            if (command.finger < 0 || command.finger > 9) __builtin_trap();
            // A name goes into the trace as JSON text: it must be UTF-8 (dump throws otherwise).
            (void)nlohmann::json(command.name).dump();
            last = command.time;
        }
    } catch (const std::invalid_argument& error) {
        if (std::string(error.what()).rfind("fuzz.script:", 0) != 0) __builtin_trap();
    }
    return 0;
}
