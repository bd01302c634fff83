#pragma once

#include "rx/ReactiveProperty.h"

namespace GameAssets::Scripts {

/// The player's money for this run; starts at 0 and has no bound (callers check first).
class PlayerMoney {
public:
    /// The amount: the current one at once, then every change.
    rx::Observable<int> ObserveMoney() const { return money.AsObservable(); }
    int CurrentMoney() const { return money.Value(); }
    void Add(int amount) { money.SetValue(money.Value() + amount); }
    void Remove(int amount) { money.SetValue(money.Value() - amount); }

private:
    rx::ReactiveProperty<int> money{0};
};

}  // namespace GameAssets::Scripts
