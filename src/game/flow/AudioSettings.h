#pragma once

#include "rx/ReactiveProperty.h"

namespace GameAssets::Scripts {

/// The player's sound settings for this run: the master volume and whether sound is muted.
/// Every run starts at the defaults; whoever keeps the player's progress may store and
/// restore them. Headless runs hold them too but play nothing.
class AudioSettings {
public:
    /// Master volume, 0 silent … 1 full; the pause menu's slider sets it.
    rx::ReactiveProperty<float> Volume{0.8f};
    /// Whether everything is silent whatever the volume (M, or the pause menu).
    rx::ReactiveProperty<bool> Muted{false};

    /// Flips Muted.
    void ToggleMuted() { Muted.SetValue(!Muted.Value()); }
};

}  // namespace GameAssets::Scripts
