/*
 * Sums the copies a wave asks for and checks a setup's values, throwing a LoadError with the path
 * of the offending field. Validate rejects empty waves, amounts below 1 and entries without
 * templates; the spawner depends on this when it divides the duration by TotalAmount and draws a
 * template.
 */
#include "framework/extras/WaveDifficultySetup.h"

#include <string>

#include "engine/assets/LoadError.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

HOLE_REGISTER_ASSET(WaveDifficultySetup)

int WaveDifficultySetup::TotalAmount() const {
    int total = 0;
    for (const auto& entry : waveTemplates.items) total += entry.Amount;
    return total;
}

// The duration test is written as a negated comparison so that a value that is not a number fails
// too.
void WaveDifficultySetup::Validate() {
    if (waveTemplates.items.empty()) throw engine::LoadError(Path(), "/waveTemplates", "a wave needs at least one entry");
    // The spawns are spread over the duration: a period of 0 would never let a frame end.
    if (!(duration >= MinDuration))
        throw engine::LoadError(Path(), "/duration", "must be at least " + std::to_string(MinDuration).substr(0, 5) + " s");
    // Wider than int, because a single Amount may be close to the int limit; once this sum has
    // passed the bound, the int sum in TotalAmount cannot overflow.
    long long total = 0;
    for (std::size_t i = 0; i < waveTemplates.items.size(); ++i) {
        const auto& entry = waveTemplates.items[i];
        const std::string place = "/waveTemplates/" + std::to_string(i);
        if (entry.Amount < 1) throw engine::LoadError(Path(), place + "/Amount", "must be at least 1");
        total += entry.Amount;
        if (total > MaxTotalAmount)
            throw engine::LoadError(Path(), place + "/Amount", "more than " + std::to_string(MaxTotalAmount) + " copies in one wave");
        if (entry.Templates.items.empty()) throw engine::LoadError(Path(), place + "/Templates", "needs at least one template");
        for (const auto& t : entry.Templates.items)
            if (!t) throw engine::LoadError(Path(), place + "/Templates", "a template is missing");
    }
}

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
