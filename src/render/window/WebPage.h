#pragma once

namespace render {

/// The web page around the window (src/app/web/shell.js) as the window sees it. Outside a
/// browser there is no page: it is never hidden and keeps nothing.
namespace WebPage {

/// Whether the window runs in a browser's page.
bool Exists();
/// Whether the page was hidden since the last call; the window pauses at its next frame
/// (a hidden page gets no frames, so that is when it comes back).
bool TakeHidden();
/// Whether the page keeps the player's progress in the browser's storage.
bool KeepsProgress();
/// Has the page keep (or stop keeping) the progress from now on, without a reload.
void SetKeepsProgress(bool keep);

}  // namespace WebPage

}  // namespace render
