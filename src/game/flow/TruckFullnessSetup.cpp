/*
 * Turns a truck's fill percentage into a grade, and the grade into a money factor and a word for
 * the player. Grade picks the band first; Multiplier and Word then look up the tuned field that
 * belongs to it. Reflect lists those fields by name, and Validate insists on the threshold order
 * that Grade's early returns rely on.
 */
#include "game/flow/TruckFullnessSetup.h"

#include <stdexcept>

namespace GameAssets::Scripts {

HOLE_REGISTER_ASSET(TruckFullnessSetup)

std::string ToString(TruckGrade grade) {
    switch (grade) {
        case TruckGrade::Oops: return "oops";
        case TruckGrade::Perfect: return "perfect";
        case TruckGrade::SoClose: return "so close";
        case TruckGrade::GoOn: return "go on";
        case TruckGrade::Poorly: return "poorly";
    }
    return "?";
}

TruckGrade TruckFullnessSetup::Grade(float p) const {
    // The checks run from the top and the first that holds wins. With the default thresholds 100
    // is still Perfect, 100.5 is Oops, 70 is SoClose and 39.9 is Poorly.
    if (p > 100) return TruckGrade::Oops;
    if (p >= minPerfectStatus) return TruckGrade::Perfect;
    if (p >= minSoCloseStatus) return TruckGrade::SoClose;
    if (p >= minGoOnStatus) return TruckGrade::GoOn;
    return TruckGrade::Poorly;
}

float TruckFullnessSetup::Multiplier(TruckGrade grade) const {
    switch (grade) {
        case TruckGrade::Oops: return 0;
        case TruckGrade::Perfect: return perfectStatusMultiplierBonus;
        case TruckGrade::SoClose: return soCloseStatusMultiplierBonus;
        case TruckGrade::GoOn: return goOnStatusMultiplierBonus;
        case TruckGrade::Poorly: return poorlyStatusMultiplierBonus;
    }
    return 0;
}

const std::string& TruckFullnessSetup::Word(TruckGrade grade) const {
    switch (grade) {
        case TruckGrade::Perfect: return perfectStatusWord;
        case TruckGrade::SoClose: return soCloseStatusWord;
        case TruckGrade::GoOn: return goOnStatusWord;
        case TruckGrade::Poorly: return poorlyStatusWord;
        case TruckGrade::Oops: break;
    }
    // The reference points at a field of this asset, so it is valid only while the asset lives.
    return oopsStatusWord;
}

void TruckFullnessSetup::Reflect(engine::FieldVisitor& fields) {
    fields("minPerfectStatus", minPerfectStatus)("minSoCloseStatus", minSoCloseStatus)("minGoOnStatus", minGoOnStatus);
    fields("perfectStatusMultiplierBonus", perfectStatusMultiplierBonus);
    fields("soCloseStatusMultiplierBonus", soCloseStatusMultiplierBonus);
    fields("goOnStatusMultiplierBonus", goOnStatusMultiplierBonus);
    fields("poorlyStatusMultiplierBonus", poorlyStatusMultiplierBonus);
    fields("perfectStatusWord", perfectStatusWord)("soCloseStatusWord", soCloseStatusWord)("goOnStatusWord", goOnStatusWord);
    fields("poorlyStatusWord", poorlyStatusWord)("oopsStatusWord", oopsStatusWord);
}

void TruckFullnessSetup::Validate() {
    // Equal neighbours pass and leave the lower grade's band empty. Negating the whole test also
    // refuses a NaN threshold, since comparisons with NaN are false.
    if (!(minPerfectStatus >= minSoCloseStatus && minSoCloseStatus >= minGoOnStatus))
        throw std::runtime_error("the thresholds must descend: minPerfectStatus ≥ minSoCloseStatus ≥ minGoOnStatus");
}

}  // namespace GameAssets::Scripts
