#pragma once

#include <optional>
#include <string>

#include "rx/Subscription.h"
#include "session/Progress.h"

namespace session {

/// Follows the player's progress through a run. At start-up it puts the starting
/// progress into the game's services (money, upgrade levels, levels played, hints seen
/// and sound at once, the level index just before level 1 loads); and, when progress is
/// kept, it saves through the persistency service after every purchase, one frame after
/// every won level (once the level sequence has moved on and the last payout is in),
/// whenever a level is asked for and whenever the sound's settings change. A save that fails
/// is told in one line on standard error, once while the saves keep failing the same way.
class ProgressTracker {
public:
    /// `levels`: the number of level scenes; `keep`: whether progress is saved.
    ProgressTracker(int levels, bool keep) : levels(levels), keep(keep) {}
    ~ProgressTracker() { subscriptions.Dispose(); }

    /// The progress kept by the persistency service (cleared first with `clear`); call after
    /// start-up hook 1. A store that cannot be read, or a value of it, is told in one line on
    /// standard error and replaced by a fresh start.
    Progress LoadKept(bool clear) const;

    /// Puts `starting` into the services and follows the run; call after start-up hook 1.
    void Attach(const Progress& starting);
    /// The progress now, read from the services.
    Progress Current() const;
    /// Puts the services back to a fresh game and, when progress is kept, clears it.
    void StartOver();

private:
    void Apply(const Progress& progress);
    void Save() const;

    int levels;
    bool keep;
    std::optional<int> pendingLevelIndex;
    // The line told for the last save that failed; empty once a save succeeds.
    mutable std::string unsaved;
    rx::Subscription subscriptions = rx::Subscription::Create();
};

}  // namespace session
