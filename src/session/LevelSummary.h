#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "rx/Subscription.h"

namespace session {

/// A short account of each level played, written when the level is left: the items
/// swallowed, each truck with its fill and grade, and the money earned.
class LevelSummary {
public:
    explicit LevelSummary(std::ostream& out) : out(out) {}
    ~LevelSummary() { subscriptions.Dispose(); }

    /// Follows the bus and the money; call once the services exist.
    void Attach();

private:
    void Write();

    std::ostream& out;
    rx::Subscription subscriptions = rx::Subscription::Create();
    int level = 1;
    int swallowed = 0;
    std::vector<std::string> trucks;
    int moneyAtStart = 0;
    int money = 0;
    bool played = false;
};

}  // namespace session
