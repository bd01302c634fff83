/*
 * Show either folds a number into the text it remembers or spawns a new one and remembers that
 * with its sum and size.
 */
#include "game/collect/FloatingNumberMerger.h"

#include <algorithm>

#include "engine/core/Saturate.h"
#include "engine/effects/FloatingTextSpawner.h"
#include "engine/scene/SceneObject.h"

namespace GameAssets::Scripts {

engine::FloatingText* FloatingNumberMerger::Show(const engine::Template& source, const glm::vec3& at, int number, float mergeSeconds) {
    engine::FloatingText* last = text.Get();
    if (last && !last->Object()->IsDestroyRequested() && last->sourceTemplate == &source && last->Age() < mergeSeconds) {
        // Adding as double keeps the sum from overflowing int before it is saturated.
        sum = engine::SaturatedInt(static_cast<double>(sum) + number);
        last->SetNumber(sum);
        last->Restart();
        last->Object()->SetPosition(at);
        // Steps are shares of the authored size, not compounded: 1.08, 1.16, up to 1.48 times
        // after six merges, then 1.5.
        last->size = std::min(last->size + GrowthPerNumber * authoredSize, (1.f + LargestGrowth) * authoredSize);
        return last;
    }
    engine::FloatingText* shown = engine::FloatingTextSpawner::ShowFloatingText(source, at, number);
    text = engine::Ref<engine::FloatingText>(shown);
    sum = number;
    authoredSize = shown ? shown->size : 0.f;
    return shown;
}

}  // namespace GameAssets::Scripts
