/*
 * Binds a label to the balance in PlayerMoney through a subscription tied to this object, and
 * offers a debug component that adds to the balance through the same service, with no link to the
 * label itself.
 */
#include "game/pour/MoneyView.h"

#include "engine/core/Format.h"
#include "framework/ServiceLocator.h"
#include "game/flow/PlayerMoney.h"

namespace GameAssets::Scripts {

using TavixToolbox::Runtime::TavixToolboxAssembly::ServiceLocator;

HOLE_REGISTER_COMPONENT(MoneyView)
HOLE_REGISTER_COMPONENT(MoneyDebug)

void MoneyView::Start() {
    playerMoney = ServiceLocator::GetService<PlayerMoney>();
    UpdateMoneyText();
}

void MoneyView::UpdateMoneyText() {
    playerMoney->ObserveMoney()
        .Subscribe([this](int money) { moneyText->text = engine::Format("{0}", money); })
        .AddTo(Object());
}

void MoneyDebug::GiveMoney(int amount) { ServiceLocator::GetService<PlayerMoney>()->Add(amount); }

}  // namespace GameAssets::Scripts
