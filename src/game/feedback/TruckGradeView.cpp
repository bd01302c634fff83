/*
 * Answers each payout with a floating grade word and a flight of coins, both starting at the same
 * point. Start fetches the grade settings and subscribes to the payouts; Show then takes the word
 * from the settings, the colour from ColorOf and the number of coins from CoinsFor.
 */
#include "game/feedback/TruckGradeView.h"

#include <algorithm>

#include "engine/effects/FloatingText.h"
#include "engine/effects/FloatingTextSpawner.h"
#include "framework/ServiceLocator.h"

namespace GameAssets::Scripts {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

HOLE_REGISTER_COMPONENT(TruckGradeView)

void TruckGradeView::Reflect(engine::FieldVisitor& fields) {
    fields("collectedMoneyView", collectedMoneyView)("gradeText", gradeText)("gradeAnchor", gradeAnchor)("coinShower", coinShower);
    fields("moneyPerCoin", moneyPerCoin)("perfectColor", perfectColor)("soCloseColor", soCloseColor)("goOnColor", goOnColor);
    fields("poorlyColor", poorlyColor)("oopsColor", oopsColor);
}

// The division rounds down but any payment sends a coin: at 3 per coin, 10 paid gives 3 and 2 paid
// gives 1. A `moneyPerCoin` below 1 counts as 1, which avoids dividing by zero.
int TruckGradeView::CoinsFor(int paid) const {
    if (paid <= 0) return 0;
    return std::max(1, paid / std::max(1, moneyPerCoin));
}

const glm::vec3& TruckGradeView::ColorOf(TruckGrade grade) const {
    switch (grade) {
        case TruckGrade::Perfect: return perfectColor;
        case TruckGrade::SoClose: return soCloseColor;
        case TruckGrade::GoOn: return goOnColor;
        case TruckGrade::Poorly: return poorlyColor;
        case TruckGrade::Oops: break;
    }
    // Also covers a value outside the enum, so a reference is returned on every path.
    return oopsColor;
}

void TruckGradeView::Start() {
    // Show reads the setup without a test, so it is fetched before the first payout can arrive.
    setup = ServiceLocator::GetService<TruckFullnessStatus>()->Setup;
    collectedMoneyView->OnPaid().Subscribe([this](const TruckPayout& payout) { Show(payout); }).AddTo(Object());
}

void TruckGradeView::Show(const TruckPayout& payout) {
    const glm::vec3 at = gradeAnchor ? gradeAnchor->Position() : Object()->Position();
    if (gradeText) {
        // The spawner may return no text; the word is then skipped and the coins still fly.
        if (engine::FloatingText* word = engine::FloatingTextSpawner::ShowFloatingText(*gradeText, at)) {
            word->text = setup->Word(payout.grade);
            word->color = ColorOf(payout.grade);
        }
    }
    if (coinShower) coinShower->Launch(at, CoinsFor(payout.paid));
}

}  // namespace GameAssets::Scripts
