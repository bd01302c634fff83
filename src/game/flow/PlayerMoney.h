#pragma once

#include <cstdint>

#include "engine/core/Saturate.h"
#include "rx/ReactiveProperty.h"

namespace GameAssets::Scripts {

/// The player's money for this run; starts at 0. Sums saturate at the limits of a 32-bit
/// integer instead of wrapping (callers check what they can afford first).
class PlayerMoney {
public:
    /// The amount: the current one at once, then every change.
    rx::Observable<int> ObserveMoney() const { return money.AsObservable(); }
    int CurrentMoney() const { return money.Value(); }
    void Add(int amount) { money.SetValue(engine::SaturatedInt(std::int64_t{money.Value()} + amount)); }
    void Remove(int amount) { money.SetValue(engine::SaturatedInt(std::int64_t{money.Value()} - amount)); }

private:
    rx::ReactiveProperty<int> money{0};
};

}  // namespace GameAssets::Scripts
