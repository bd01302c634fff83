#pragma once

#include <optional>
#include <string>

#include "engine/scene/ComponentRegistry.h"

namespace engine {

/// Rolls the number of its object's TextLabel to each new value instead of jumping: the
/// label's text stays the exact value (what the game wrote), and the window draws
/// DisplayText, which counts from the number shown before to the new one. A rise waits
/// `riseDelay` first (the coins that bring it are still flying); a fall rolls at once.
/// A text that is not a whole number is shown as it is.
class NumberRoll : public Component {
    HOLE_COMPONENT(NumberRoll)
public:
    /// Seconds a roll takes.
    float seconds = 0.6f;
    /// Seconds a rise waits before it rolls.
    float riseDelay = 0.f;

    /// What the window draws in place of the label's text.
    std::string DisplayText() const;
    /// The number shown now; unset until the label has held a whole number.
    std::optional<double> Shown() const { return shown; }

    void Update() override;
    void Reflect(FieldVisitor& fields) override { fields("seconds", seconds)("riseDelay", riseDelay); }

    /// `text` read as a whole number (optional minus sign, digits only); unset otherwise.
    static std::optional<long long> ParseWhole(const std::string& text);

private:
    std::optional<double> shown;
    double from = 0;
    long long target = 0;
    /// Seconds since the current roll was asked for (the delay included).
    float elapsed = 0;
    float delay = 0;
};

}  // namespace engine
