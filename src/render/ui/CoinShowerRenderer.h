#pragma once

struct ImDrawList;

namespace render {

class CameraView;
class UiSnapshot;

/// Draws the coins of every CoinShower in the UI: each from where its world point is on
/// screen to the centre of the shower's element, along a bent arc, growing a little as it
/// arrives.
struct CoinShowerRenderer {
    /// Draws the coins in the air at frame time `now`, as `camera` sees their starting points.
    static void Draw(ImDrawList& list, const UiSnapshot& ui, const CameraView& camera, double now);
};

}  // namespace render
