#pragma once

#include <optional>
#include <string>

namespace engine {

/// A message sent on a SignalStream: what happened, and optionally one piece of text.
struct Signal {
    std::string name;
    std::optional<std::string> payload;
};

}  // namespace engine
