#pragma once

struct ImDrawList;
struct ImVec2;

namespace render {

/// The coin that "<sprite=0>" stands for: a gold disc with a rim, a shine and a stamped mark.
struct CoinIcon {
    /// Draws a coin of `diameter` pixels centred on `centre`, at opacity `alpha`.
    static void Draw(ImDrawList& list, const ImVec2& centre, float diameter, float alpha);
};

}  // namespace render
