#include "session/bot/BotSettings.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "session/Options.h"

namespace session {

namespace {

constexpr std::array<std::pair<const char*, BotPolicy>, 6> policies{{{"none", BotPolicy::None},
                                                                     {"cheapest", BotPolicy::Cheapest},
                                                                     {"speed", BotPolicy::Speed},
                                                                     {"size", BotPolicy::Size},
                                                                     {"time", BotPolicy::Time},
                                                                     {"balanced", BotPolicy::Balanced}}};

}  // namespace

BotPolicy ParseBotPolicy(std::string_view name) {
    for (const auto& [policyName, policy] : policies)
        if (name == policyName) return policy;
    throw std::invalid_argument("--bot expects a policy (" + std::string(BotPolicyNames) + "), got " + Quoted(name));
}

std::string ToString(BotPolicy policy) {
    for (const auto& [policyName, known] : policies)
        if (policy == known) return policyName;
    return "?";
}

BotSkill ParseBotSkill(std::string_view name) {
    // A careful player reacts within a tenth of a second and steers and times almost
    // exactly; a careless one is slow, wobbles and misjudges holds by a throw or more.
    if (name == "careful") return {"careful", 0.1, 0.05, 0.02};
    if (name == "average") return {"average", 0.25, 0.2, 0.08};
    if (name == "careless") return {"careless", 0.5, 0.6, 0.25};
    throw std::invalid_argument("--bot-skill expects " + std::string(BotSkillNames) + ", got " + Quoted(name));
}

}  // namespace session
