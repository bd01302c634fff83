/*
 * Polls the sibling TextLabel on each update and eases the shown number towards the whole number
 * in its text. The label is only read: a changed value restarts the roll, and DisplayText rounds
 * the number in between.
 */
#include "engine/ui/NumberRoll.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"

namespace engine {

HOLE_REGISTER_COMPONENT(NumberRoll)

std::optional<long long> NumberRoll::ParseWhole(const std::string& text) {
    const std::size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
    // Refuses an empty text and a lone minus sign; at most 18 characters also keeps stoll within
    // the range of long long.
    if (text.size() == digits || text.size() > 18) return std::nullopt;
    for (std::size_t i = digits; i < text.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    return std::stoll(text);
}

void NumberRoll::Update() {
    const auto* label = Object()->GetComponent<TextLabel>();
    const auto value = label ? ParseWhole(label->text) : std::nullopt;
    if (!value) return;
    if (!shown) {
        // The first number is where the label starts: nothing to roll from.
        shown = from = static_cast<double>(*value);
        target = *value;
        elapsed = seconds;
        return;
    }
    if (*value != target) {
        // Starting from the number on show keeps an interrupted roll from jumping.
        from = *shown;
        target = *value;
        elapsed = 0;
        delay = static_cast<double>(target) > from ? riseDelay : 0.f;
    }
    elapsed += Time::DeltaTime();
    // During the delay the fraction is negative and clamps to 0. Halfway, t = 0.5 eases to 0.75,
    // so 100 to 200 shows 175.
    const float t = seconds > 0 ? std::clamp((elapsed - delay) / seconds, 0.f, 1.f) : 1.f;
    // Eases out: quick at first, settling on the value.
    const float eased = 1.f - (1.f - t) * (1.f - t);
    shown = from + (static_cast<double>(target) - from) * eased;
}

std::string NumberRoll::DisplayText() const {
    const auto* label = Object()->GetComponent<TextLabel>();
    const std::string text = label ? label->text : std::string();
    if (!shown || !ParseWhole(text)) return text;
    return std::to_string(static_cast<long long>(std::llround(*shown)));
}

}  // namespace engine
