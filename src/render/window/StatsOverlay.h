#pragma once

struct ImDrawList;

namespace render {

class FrameStats;
class ScreenLayout;
class TextPainter;

/// The F3 overlay: frames per second, frame time and the share spent drawing, in a small
/// box at the top-left corner of the safe area.
struct StatsOverlay {
    /// Draws the recent figures of `stats`.
    static void Draw(ImDrawList& list, const FrameStats& stats, const ScreenLayout& layout, const TextPainter& text);
};

}  // namespace render
