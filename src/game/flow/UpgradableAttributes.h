#pragma once

#include "framework/CurvedVariable.h"
#include "framework/UpgradeSetup.h"

namespace GameAssets::Scripts {

/// The player's three upgrade levels, normalised rates raised only by UpgradeSetup.Apply.
class UpgradableAttributes : public TavixToolbox::Runtime::TavixToolboxAssembly::IUpgradableAttributes {
public:
    float HoleSpeedLevel = 0;
    float HoleSizeLevel = 0;
    float CollectPhaseTimeLevel = 0;

    float* FindAttribute(std::string_view name) override {
        if (name == "HoleSpeedLevel") return &HoleSpeedLevel;
        if (name == "HoleSizeLevel") return &HoleSizeLevel;
        if (name == "CollectPhaseTimeLevel") return &CollectPhaseTimeLevel;
        return nullptr;
    }
};

/// The curves that turn the upgrade levels into values; authored inside the configuration asset.
class UpgradableAttributeCurves : public engine::Reflectable {
public:
    TavixToolbox::Runtime::TavixToolboxAssembly::CurvedFloatVariable HoleSpeed;
    TavixToolbox::Runtime::TavixToolboxAssembly::CurvedFloatVariable HoleSize;
    TavixToolbox::Runtime::TavixToolboxAssembly::CurvedFloatVariable CollectPhaseTimeCurve;

    void Reflect(engine::FieldVisitor& fields) override {
        fields("HoleSpeed", HoleSpeed)("HoleSize", HoleSize)("CollectPhaseTimeCurve", CollectPhaseTimeCurve);
    }
};

}  // namespace GameAssets::Scripts
