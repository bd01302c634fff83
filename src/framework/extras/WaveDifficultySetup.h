#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

/// One entry of a wave: `Amount` copies (at least 1), each of a template drawn from `Templates`.
class WaveTemplateSetup : public engine::Reflectable {
public:
    engine::AssetRefList<engine::Template> Templates;
    int Amount = 1;

    void Reflect(engine::FieldVisitor& fields) override { fields("Templates", Templates)("Amount", Amount); }
};

/// What one wave creates and over how long: { "type": "WaveDifficultySetup",
/// "waveTemplates": [{ "Templates": ["templates/Apple.json"], "Amount": 3 }], "duration": 10 }.
class WaveDifficultySetup : public engine::Asset {
    HOLE_ASSET(WaveDifficultySetup)
public:
    engine::RecordList<WaveTemplateSetup> waveTemplates;
    float duration = 10.f;
    /// Bounds of what a file may ask for: the copies of all entries together, the shortest duration in seconds.
    static constexpr long long MaxTotalAmount = 10000;
    static constexpr float MinDuration = 0.001f;

    std::vector<WaveTemplateSetup>& WaveTemplates() { return waveTemplates.items; }
    /// Seconds over which one wave creates all its objects.
    float Duration() const { return duration; }
    /// How many objects one wave creates.
    int TotalAmount() const;

    void Reflect(engine::FieldVisitor& fields) override { fields("waveTemplates", waveTemplates)("duration", duration); }
    void Validate() override;
};

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
