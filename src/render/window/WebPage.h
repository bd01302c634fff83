#pragma once

#include <glm/glm.hpp>

namespace render {

/// The web page around the window (src/app/web/shell.js) as the window sees it. Outside a
/// browser there is no page: it is never hidden, never loses its GL context and keeps nothing.
namespace WebPage {

/// Whether the window runs in a browser's page.
bool Exists();
/// Whether the page was hidden since the last call; the window pauses at its next frame
/// (a hidden page gets no frames, so that is when it comes back).
bool TakeHidden();
/// Whether the page's lost GL context came back since the last call: every GL object is
/// gone, and the window makes its drawing again at its next frame.
bool TakeContextRestored();
/// Whether the page keeps the player's progress in the browser's storage.
bool KeepsProgress();
/// Has the page keep (or stop keeping) the progress from now on, without a reload.
void SetKeepsProgress(bool keep);
/// The share (0..1] of the framebuffer's pixel ratio that the page wants the 3D scene drawn
/// at: lowered while frames run long, while the UI keeps the full ratio; 1 outside a page.
float SceneScale();

/// What a frame drew, as the page's check reads it (window.holeDrawn).
struct Drawn {
    /// The 3D scene's pixels and the framebuffer's, where the UI is drawn.
    glm::ivec2 scene{0};
    glm::ivec2 framebuffer{0};
    /// The smallest button's smaller side and the smallest text's height, in window pixels
    /// (CSS pixels in a page); 0 when there was none.
    float smallestButton = 0;
    float smallestText = 0;
    /// Where the pause button is (window pixels), and whether the pause menu is open.
    glm::vec4 pauseButton{0.f};
    bool paused = false;

    bool operator==(const Drawn&) const = default;
};
/// Tells the page what the frame drew (only when it changed).
void TellDrawn(const Drawn& drawn);

}  // namespace WebPage

}  // namespace render
