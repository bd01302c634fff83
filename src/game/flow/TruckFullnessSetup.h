#pragma once

#include <memory>
#include <string>

#include "engine/assets/Asset.h"

namespace GameAssets::Scripts {

/// How full a truck got: a burst truck is Oops, the rest are graded by the thresholds.
enum class TruckGrade { Oops, Perfect, SoClose, GoOn, Poorly };

/// The grade's name as the player reads it ("so close").
std::string ToString(TruckGrade grade);

/// The truck grades: least fill percentages (0 to 100 scale) and money factors.
class TruckFullnessSetup : public engine::Asset {
    HOLE_ASSET(TruckFullnessSetup)
public:
    float MinPerfectStatus() const { return minPerfectStatus; }
    float MinSoCloseStatus() const { return minSoCloseStatus; }
    float MinGoOnStatus() const { return minGoOnStatus; }
    float PerfectStatusMultiplierBonus() const { return perfectStatusMultiplierBonus; }
    float SoCloseStatusMultiplierBonus() const { return soCloseStatusMultiplierBonus; }
    float GoOnStatusMultiplierBonus() const { return goOnStatusMultiplierBonus; }
    float PoorlyStatusMultiplierBonus() const { return poorlyStatusMultiplierBonus; }

    /// The grade of a fill: above 100 (strictly) the truck burst; otherwise the first
    /// threshold the fill reaches, from perfect down.
    TruckGrade Grade(float filledPercent) const;
    /// The factor on a truck's money at `grade`; a burst truck pays nothing.
    float Multiplier(TruckGrade grade) const;
    /// The word the player is shown at a truck of `grade` ("PERFECT!").
    const std::string& Word(TruckGrade grade) const;

    void Reflect(engine::FieldVisitor& fields) override;
    /// The thresholds must descend: perfect ≥ so close ≥ go on.
    void Validate() override;

    float minPerfectStatus = 90;
    float minSoCloseStatus = 70;
    float minGoOnStatus = 40;
    float perfectStatusMultiplierBonus = 1.5f;
    float soCloseStatusMultiplierBonus = 1.2f;
    float goOnStatusMultiplierBonus = 1;
    float poorlyStatusMultiplierBonus = 0.5f;
    /// The words shown at a graded truck.
    std::string perfectStatusWord = "PERFECT!";
    std::string soCloseStatusWord = "GREAT";
    std::string goOnStatusWord = "GOOD";
    std::string poorlyStatusWord = "POOR";
    std::string oopsStatusWord = "OOPS";
};

/// Reaches the grade settings through the registry.
class TruckFullnessStatus {
public:
    explicit TruckFullnessStatus(std::shared_ptr<TruckFullnessSetup> truckFullnessSetup)
        : Setup(std::move(truckFullnessSetup)) {}
    std::shared_ptr<TruckFullnessSetup> Setup;
};

}  // namespace GameAssets::Scripts
