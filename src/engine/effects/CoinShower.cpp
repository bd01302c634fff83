/*
 * Queues coins with staggered start times; Update drops those whose Progress has reached 1, all on
 * the same frame clock.
 */
#include "engine/effects/CoinShower.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

HOLE_REGISTER_COMPONENT(CoinShower)

void CoinShower::Launch(const glm::vec3& worldFrom, int count) {
    const int sent = std::min(count, maxCoins);
    const double now = Time::Now();
    // Six coins bend by 0.3, -0.65, 1, -0.3, 0.65 and -1.
    for (int i = 0; i < sent; ++i) {
        // Alternate sides, so that a launch fans out rather than flying in a line.
        const float bend = (i % 2 == 0 ? 1.f : -1.f) * (0.3f + 0.7f * static_cast<float>(i % 3) / 2.f);
        coins.push_back(Coin{worldFrom, now + stagger * i, bend});
    }
}

float CoinShower::Progress(const Coin& coin, double now) const {
    // Without a flight time a coin counts as arrived, which also avoids dividing by zero.
    if (flightSeconds <= 0) return 1.f;
    return static_cast<float>((now - coin.start) / flightSeconds);
}

float CoinShower::LaunchSeconds(int count) const {
    // Three coins at the defaults take 0.7 + 2 * 0.07 = 0.84 seconds.
    return flightSeconds + stagger * static_cast<float>(std::max(0, std::min(count, maxCoins) - 1));
}

void CoinShower::Update() {
    const double now = Time::Now();
    std::erase_if(coins, [&](const Coin& coin) { return Progress(coin, now) >= 1.f; });
}

}  // namespace engine
