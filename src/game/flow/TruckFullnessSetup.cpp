#include "game/flow/TruckFullnessSetup.h"

#include <stdexcept>

namespace GameAssets::Scripts {

HOLE_REGISTER_ASSET(TruckFullnessSetup)

void TruckFullnessSetup::Reflect(engine::FieldVisitor& fields) {
    fields("minPerfectStatus", minPerfectStatus)("minSoCloseStatus", minSoCloseStatus)("minGoOnStatus", minGoOnStatus);
    fields("perfectStatusMultiplierBonus", perfectStatusMultiplierBonus);
    fields("soCloseStatusMultiplierBonus", soCloseStatusMultiplierBonus);
    fields("goOnStatusMultiplierBonus", goOnStatusMultiplierBonus);
    fields("poorlyStatusMultiplierBonus", poorlyStatusMultiplierBonus);
}

void TruckFullnessSetup::Validate() {
    if (!(minPerfectStatus >= minSoCloseStatus && minSoCloseStatus >= minGoOnStatus))
        throw std::runtime_error("the thresholds must descend: minPerfectStatus ≥ minSoCloseStatus ≥ minGoOnStatus");
}

}  // namespace GameAssets::Scripts
