#pragma once

#include <set>
#include <string>

namespace GameAssets::Scripts {

/// Which first-time hints the player has already seen this run ("DragToMove", "HoldToPour").
/// A hint is shown until the player has done what it says, and never again after that.
/// Every run starts with none seen; whoever keeps the player's progress may store them.
class FirstTimeHints {
public:
    static constexpr const char* DragToMove = "DragToMove";
    static constexpr const char* HoldToPour = "HoldToPour";

    bool HasSeen(const std::string& hint) const { return seen.contains(hint); }
    void MarkSeen(const std::string& hint) { seen.insert(hint); }
    /// Every hint seen so far, in name order.
    const std::set<std::string>& Seen() const { return seen; }

private:
    std::set<std::string> seen;
};

}  // namespace GameAssets::Scripts
