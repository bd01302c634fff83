#include "render/window/WebPage.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace render {

namespace {

bool& Hidden() {
    static bool hidden = false;
    return hidden;
}

float& WantedSceneScale() {
    static float scale = 1.f;
    return scale;
}

bool& ContextRestored() {
    static bool restored = false;
    return restored;
}

}  // namespace

namespace WebPage {

bool TakeHidden() { return std::exchange(Hidden(), false); }
bool TakeContextRestored() { return std::exchange(ContextRestored(), false); }

float SceneScale() { return WantedSceneScale(); }

#ifdef __EMSCRIPTEN__
bool Exists() { return true; }
bool KeepsProgress() { return EM_ASM_INT({ return window.holeKeepsProgress && window.holeKeepsProgress() ? 1 : 0; }) != 0; }
void SetKeepsProgress(bool keep) {
    EM_ASM({ if (window.holeSetKeepProgress) window.holeSetKeepProgress($0 != 0); }, keep ? 1 : 0);
}
void TellDrawn(const Drawn& drawn) {
    static Drawn told;
    if (drawn == told) return;
    told = drawn;
    // (The object in parentheses: the macro would split its commas.)
    EM_ASM(
        {
            window.holeDrawn = ({scene : [ $0, $1 ], framebuffer : [ $2, $3 ], smallestButton : $4, smallestText : $5,
                                 pauseButton : [ $6, $7, $8, $9 ], paused : $10 != 0});
        },
        drawn.scene.x, drawn.scene.y, drawn.framebuffer.x, drawn.framebuffer.y, drawn.smallestButton, drawn.smallestText,
        drawn.pauseButton.x, drawn.pauseButton.y, drawn.pauseButton.z, drawn.pauseButton.w, drawn.paused ? 1 : 0);
}
#else
bool Exists() { return false; }
bool KeepsProgress() { return false; }
void SetKeepsProgress(bool) {}
void TellDrawn(const Drawn&) {}
#endif

}  // namespace WebPage

}  // namespace render

#ifdef __EMSCRIPTEN__
/// Called by the page when it is hidden (another tab, the phone locked).
extern "C" EMSCRIPTEN_KEEPALIVE void hole_page_hidden() { render::Hidden() = true; }
/// Called by the page with the share of the pixel ratio the 3D scene is to be drawn at.
extern "C" EMSCRIPTEN_KEEPALIVE void hole_set_scene_scale(float scale) { render::WantedSceneScale() = scale > 0.f && scale <= 1.f ? scale : 1.f; }
/// Called by the page when its lost GL context is back.
extern "C" EMSCRIPTEN_KEEPALIVE void hole_context_restored() { render::ContextRestored() = true; }
#endif
