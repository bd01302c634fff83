#pragma once

#include <string>
#include <string_view>

namespace session {

/// How the bot spends its money in the main menu.
enum class BotPolicy {
    None,      ///< buys nothing
    Cheapest,  ///< the cheapest affordable upgrade, again and again
    Speed,     ///< only the hole's speed
    Size,      ///< only the hole's size
    Time,      ///< only the collect time
    Balanced,  ///< the affordable upgrade with the lowest level (ties: the cheaper)
};

/// How carefully the bot plays: the player it stands for.
struct BotSkill {
    std::string name;
    /// Seconds between seeing something and acting on it; the collect phase re-plans this often.
    double reactionDelay = 0.25;
    /// Standard deviation of the steering direction, radians.
    double steeringNoise = 0.2;
    /// Standard deviation of the length of a pour hold, seconds.
    double holdTimingError = 0.08;
};

/// The policy named `name`; throws std::invalid_argument naming the choices.
BotPolicy ParseBotPolicy(std::string_view name);
std::string ToString(BotPolicy policy);
/// The skill named `name` ("careful", "average", "careless"); throws std::invalid_argument.
BotSkill ParseBotSkill(std::string_view name);

inline constexpr const char* BotPolicyNames = "none, cheapest, speed, size, time, balanced";
inline constexpr const char* BotSkillNames = "careful, average, careless";

}  // namespace session
