/*
 * Counts down the remaining throws during the pour phase by watching the collected count fall.
 * Each start of the phase fixes a new total and baseline, and Switch drops the stream of the phase
 * before. Every change then goes through Show, which updates the label and the fill.
 */
#include "game/feedback/ThrowsLeftView.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "framework/ServiceLocator.h"
#include "game/collect/CollectableItem.h"
#include "game/collect/ThrowableItems.h"
#include "game/flow/GamePhaseManager.h"

namespace GameAssets::Scripts {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

HOLE_REGISTER_COMPONENT(ThrowsLeftView)

void ThrowsLeftView::Start() {
    ServiceLocator::GetService<GamePhaseManager>()
        ->ObservePhase()
        .Filter([](Phase phase) { return phase == Phase::Pour; })
        .Map([](Phase) {
            // The thrower throws the items waiting now, and lowers the collected count once per throw.
            const int total = static_cast<int>(ThrowableItems::Instance()->Object()->Children().size());
            // The collected count need not equal the number of waiting items, so only its drop is
            // used: with 10 waiting and a count going from 12 to 9, 10 - 3 = 7 are left. The clamp
            // keeps a rising count from showing more than the total.
            const int collectedAtStart = CollectableItem::CollectedItemCountOnScene().Value();
            return CollectableItem::CollectedItemCountOnScene().AsObservable().Map([total, collectedAtStart](int collected) {
                return std::pair<int, int>(std::clamp(total - (collectedAtStart - collected), 0, total), total);
            });
        })
        .Switch()
        .Subscribe([this](std::pair<int, int> left) { Show(left.first, left.second); })
        .AddTo(Object());
}

void ThrowsLeftView::Show(int left, int total) {
    if (leftText) leftText->text = engine::Format(format, left);
    // An empty container gives a total of 0, which shows an empty fill instead of dividing by
    // zero.
    if (filler) filler->SetFillAmount(total > 0 ? static_cast<float>(left) / static_cast<float>(total) : 0.f);
}

}  // namespace GameAssets::Scripts
